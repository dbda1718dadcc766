#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

class QFont;
class QJsonObject;

// The words printed on a page, kept beside its picture so they can be searched, copied and
// read aloud: one entry for each line a print command put there, in print order.
struct PrintedLine {
    enum class Direction { Across, Down };

    QString text;   // as printed, without the spaces that lead or trail it
    QRect box;      // on the page, in page pixels, clipped to the page
    Direction direction = Direction::Across;
    QString font;   // family
    double points = 0;
    QColor colour;

    bool operator==(const PrintedLine&) const = default;
};

using TextLayer = QList<PrintedLine>;

// Where the words of text lie, without the spaces around them: [first, end); first == end
// when there are none.
struct WordsRange {
    qsizetype first = 0;
    qsizetype end = 0;
};
WordsRange WordsIn(const QString& text);

// The line text makes when drawn in font with its top-left corner at topLeft, in pixels of a
// page of the given rectangle: its words without the spaces around them, the box where they
// go clipped to the page, the font's family and size; nothing when it puts no words on the
// page. The colour is left to the caller.
std::optional<PrintedLine> PrintedLineAt(const QString& text, QPoint topLeft, const QFont& font, double points,
                                         const QRect& page);

// One line as the layer's JSON holds it: text, box [x, y, width, height], dir ("across" or
// "down"), font, size and colour ("#rrggbb").
QJsonObject PrintedLineToJson(const PrintedLine& line);

// The layer as compact JSON, as the work folder and the book file keep it; an empty layer
// gives an empty array.
QByteArray TextLayerToJson(const TextLayer& layer);
// Reads what TextLayerToJson wrote; false (and an empty layer) for anything else. Lines with
// no text or no box are left out.
bool TextLayerFromJson(const QByteArray& json, TextLayer& layer);

// The layer's words, one line of text each, in print order.
QString TextLayerWords(const TextLayer& layer);
