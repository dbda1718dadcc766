#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include "platform/status.h"

class BookSession;
class Surface;

// Stamping the text panels' text onto the page view, at places given in twips.

enum class StampKind { Horizontal, Vertical }; // "横印", "竖印"

// The text cursor of a single-line stamp's first line, from the panel's left and top in the
// window: the line's top one em (20 twips a point, a 16-bit product) above the panel, so the
// text shows above the panel that stays open; across it starts 10 twips left of the panel's
// left edge, down it 10 twips right of it.
QPoint StampOrigin(StampKind kind, QPoint panel, qint16 printFontSize);

struct StampFont {
    QString name;
    qint16 size = 0; // points
    qint32 color = 0;
};

// Each draws into the page's persistent image , starting at origin.
// Lines: each line at the origin's x, followed by a gap of one 8-point line; the page is
// left at 8 points.
void StampLines(Surface& page, QPoint origin, const StampFont& font, const QStringList& lines);
// Horizontal: the whole text with one drawText.
void StampHorizontal(Surface& page, QPoint origin, const StampFont& font, const QString& text);
// Vertical: one character (code point) per line at the origin's x; a line break takes a
// line of its own and draws nothing.
void StampVertical(Surface& page, QPoint origin, const StampFont& font, const QString& text);

// Writes the page view to the file of the book's current page, with the lines printed on it
// added to the page's text layer. The editor shows the written file through the page store;
// after a failed write the view is given the file again here, so that it always shows what
// the page file holds.
Status WriteStampedPage(Surface& page, const BookSession& book);
