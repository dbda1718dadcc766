#pragma once

#include <QByteArray>

// A TrueType font of two glyphs with no outlines, each one em wide: the glyph a PDF's invisible
// words are shown in. 1000 units to the em, 800 above the baseline and 200 below it.
QByteArray EmptyTrueTypeFont();
