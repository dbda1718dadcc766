#pragma once

#include <QByteArray>

#include "platform/textlayer.h"

class PdfTextFont;

// The name a page's resources give the font of its words.
inline constexpr char kPdfWordsFont[] = "/F0";

// Content operators writing a page's lines as invisible text, in print order, each line's run
// filling its box: across lines as one run each, down lines one character under the other, as
// runs turned a quarter to the right so that text tools read a column as one line. In page
// pixels with the origin at the bottom left of a page pageHeight pixels high, y upwards. Empty
// for a layer without lines.
QByteArray PdfWordsOperators(const TextLayer& layer, int pageHeight, PdfTextFont& font);
