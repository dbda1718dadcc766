#pragma once

#include <QString>
#include <QStringList>

// Cutting imported text into lines of a width in GBK bytes. Digits are hidden behind tokens
// while the text is split into paragraphs and brought back before the cut.

QString MaskDigits(QString text);
QString UnmaskDigits(QString text);

// The lines of a text as a line-by-line reader sees them: a line ends at CR LF or at a lone
// CR; a lone LF is part of its line. A line end at the very end starts no further line.
QStringList ReadLines(const QString& text);

// One paragraph cut into lines of at most width bytes: digits unmasked, every CR and LF
// removed, a run of spaces kept as one space between two printable ASCII characters and
// removed elsewhere, four spaces in front, then cut with GetTXT. A space where a line is cut
// does not start the next line. Always at least one line.
QStringList WrapParagraph(const QString& paragraph, int width);

// The text panel's import: the text's paragraphs wrapped one after the other, each first
// line indented, and an empty line at the end, as the panel shows them.
QStringList WrapParagraphs(const QString& text, int width);
