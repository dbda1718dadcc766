#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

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

// The layer as compact JSON, as the work folder and the book file keep it; an empty layer
// gives an empty array.
QByteArray TextLayerToJson(const TextLayer& layer);
// Reads what TextLayerToJson wrote; false (and an empty layer) for anything else. Lines with
// no text or no box are left out.
bool TextLayerFromJson(const QByteArray& json, TextLayer& layer);

// The layer's words, one line of text each, in print order.
QString TextLayerWords(const TextLayer& layer);
