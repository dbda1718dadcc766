#pragma once

#include <QImage>

#include "platform/status.h"

class Surface;

// The whole-page commands' work on the open book's page files. Each returns the first
// failure; a failing step does not stop the steps after it.

// Covers the whole canvas with the colour.
void PaletteFill(Surface& pageCanvas, qint32 colour);

// PaletteFill, then every page 0 … LastPage and its pristine copy become that plain page.
Status FillEveryPage(Surface& pageCanvas, qint32 colour);

// Draws the picture over Picture6 at (0, 0), stretched to Picture6's width and the page
// canvas's height, aspect ratio not kept.
void StretchPictureToPage(Surface& picture6, const Surface& pageCanvas, const QImage& picture);

// Writes Picture6 to the work file "fromPicBox.bmp", then over the given pages, and makes
// their pristine copies the same. With cover, page 0 also goes to "fengmian.jpg".
// Picture6's background picture is emptied afterwards.
Status WritePicturePages(Surface& picture6, int firstPage, int lastPage, bool cover);

// Makes room for a page at `page`: pages page … LastPage − 1 move up by one, the top one
// first, through the scratch file "guodu.jpg"; page `page` keeps a copy of the page before it
// (page 0 keeps itself). LastPage must already count the new page.
Status ShiftPagesUp(int page);

// The inserted page: the page under it, then the picture stretched over it, written to
// "fromPicBox.bmp", the page, and for page 0 "fengmian.jpg". Pristine copies stay.
Status WriteInsertedPage(Surface& picture6, const Surface& pageCanvas, const QImage& picture, int page);

enum class BindingSide { Left, Right };
// The binding strip's ticks every 50 pixels and its two edge lines, in black, onto the page
// file; the canvas's fore colour is black afterwards.
Status DrawBindingStrip(Surface& pageCanvas, BindingSide side, int page);
