#pragma once

#include <QImage>

#include "platform/status.h"

class PageStore;
class Surface;

// The whole-page commands' work on the book's page files. Each returns the first
// failure; a failing step does not stop the steps after it.

// Covers the whole canvas with the colour.
void PaletteFill(Surface& pageCanvas, qint32 colour);

// PaletteFill, then every page 0 … lastPage and its pristine copy become that plain page,
// with no words on it.
Status FillEveryPage(PageStore& pages, int lastPage, Surface& pageCanvas, qint32 colour);

// Draws the picture over the fitting canvas at (0, 0), stretched to its width and the page
// canvas's height, aspect ratio not kept.
void StretchPictureToPage(Surface& fitting, const Surface& pageCanvas, const QImage& picture);

// Writes the fitting canvas to the work file "fromPicBox.bmp", then over the given pages, and
// makes their pristine copies the same, with no words on them. With cover, page 0 also goes to "fengmian.jpg".
// The fitting canvas's background picture is emptied afterwards.
Status WritePicturePages(PageStore& pages, Surface& fitting, int firstPage, int lastPage, bool cover);

// The inserted page: the page under it, then the picture stretched over it, written to
// "fromPicBox.bmp", the page, and for page 0 "fengmian.jpg". The page has no words; pristine
// copies stay.
Status WriteInsertedPage(PageStore& pages, Surface& fitting, const Surface& pageCanvas,
                         const QImage& picture, int page);

enum class BindingSide { Left, Right };
// The binding strip's ticks every 50 pixels and its two edge lines, in black, onto the page
// file; the canvas's fore colour is black afterwards.
Status DrawBindingStrip(PageStore& pages, Surface& pageCanvas, BindingSide side, int page);
