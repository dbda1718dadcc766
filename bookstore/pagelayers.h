#pragma once

#include <QString>

#include "platform/jpegencoder.h"
#include "platform/status.h"
#include "platform/textlayer.h"

class BookSession;
class Surface;

// The text layers of the work folder's pages: a page's words live in a file beside its
// picture (BookSession::layerPath), replaced whole like the picture, so undo, recovery and
// saving carry them as they carry the pictures. A page without words has no file.

// Reads the layer at path; a missing file is an empty layer, and so is one that holds no
// layer (the words are lost, the page is not). A link or another user's file is refused.
Status ReadPageLayer(const QString& path, TextLayer& layer);
// Replaces the layer at path; an empty layer removes the file.
Status WritePageLayer(const QString& path, const TextLayer& layer);
// Adds lines after the layer's own.
Status AddToPageLayer(const QString& path, const TextLayer& lines);
// Makes the layer at to the same as the one at from.
Status CopyPageLayer(const QString& from, const QString& to);

// Writes the surface's Image as the page's picture (WritePageImage, through encoder) and adds
// printed to the page's layer.
Status WritePageWithWords(Surface& surface, const BookSession& book, int page, const TextLayer& printed,
                          const JpegEncoder& encoder = defaultJpegEncoder());
// The same with the lines printed on the surface since they were last taken.
Status WritePrintedPage(Surface& surface, const BookSession& book, int page);

// The page becomes a new picture with no words on it: its layer goes.
Status ClearPageLayer(const BookSession& book, int page);
