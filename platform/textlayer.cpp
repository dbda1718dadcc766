/*
 * Builds printed lines from text and font metrics, and converts a layer to and from a compact JSON
 * array of line objects. Reading is forgiving: only a bad document fails, and entries that are not
 * usable lines are dropped one by one. TextLayerWords gives the plain text of a layer in print
 * order.
 */
#include "platform/textlayer.h"

#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QJsonObject PrintedLineToJson(const PrintedLine& line)
{
    return {
        {QStringLiteral("text"), line.text},
        {QStringLiteral("box"), QJsonArray{line.box.x(), line.box.y(), line.box.width(), line.box.height()}},
        {QStringLiteral("dir"), line.direction == PrintedLine::Direction::Down ? QStringLiteral("down")
                                                                               : QStringLiteral("across")},
        {QStringLiteral("font"), line.font},
        {QStringLiteral("size"), line.points},
        {QStringLiteral("colour"), line.colour.name(QColor::HexRgb)},
    };
}

namespace {

// Missing fields fall back to defaults: empty text, a direction of across for anything but "down",
// a size of 0, and an invalid colour when the colour string does not parse. A box needs exactly
// four numbers. The line is kept only if it has text and a box of positive width and height.
bool lineFromJson(const QJsonObject& object, PrintedLine& line)
{
    const QJsonArray box = object.value(QStringLiteral("box")).toArray();
    if (box.size() != 4)
        return false;
    line.text = object.value(QStringLiteral("text")).toString();
    line.box = QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
    line.direction = object.value(QStringLiteral("dir")).toString() == QLatin1String("down")
                         ? PrintedLine::Direction::Down
                         : PrintedLine::Direction::Across;
    line.font = object.value(QStringLiteral("font")).toString();
    line.points = object.value(QStringLiteral("size")).toDouble();
    line.colour = QColor::fromString(object.value(QStringLiteral("colour")).toString());
    return !line.text.isEmpty() && line.box.isValid();
}

} // namespace

// Example: "  ab c " gives first 2 and end 6, which is "ab c". An all-space string gives first
// equal to its size, and end stops there too.
WordsRange WordsIn(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first].isSpace())
        ++first;
    qsizetype end = text.size();
    while (end > first && text[end - 1].isSpace())
        --end;
    return {first, end};
}

std::optional<PrintedLine> PrintedLineAt(const QString& text, QPoint topLeft, const QFont& font, double points,
                                         const QRect& page)
{
    const auto [first, end] = WordsIn(text);
    if (first == end)
        return std::nullopt;
    const QFontMetrics metrics(font);
    PrintedLine line;
    line.text = text.mid(first, end - first);
    // The box starts after the advance of the leading spaces, spans the advance of the words and
    // takes the font's full line height; intersecting it with the page clips it.
    line.box = QRect(topLeft + QPoint(metrics.horizontalAdvance(text.left(first)), 0),
                     QSize(metrics.horizontalAdvance(line.text), metrics.height())) & page;
    // Text drawn wholly off the page clips to an empty box and yields no line.
    if (line.box.isEmpty())
        return std::nullopt;
    line.font = font.family();
    line.points = points;
    return line;
}

QByteArray TextLayerToJson(const TextLayer& layer)
{
    QJsonArray lines;
    for (const PrintedLine& line : layer)
        lines.append(PrintedLineToJson(line));
    return QJsonDocument(lines).toJson(QJsonDocument::Compact);
}

// The layer is emptied first, so a failed read leaves it empty. A valid array whose entries are
// all dropped still returns true.
bool TextLayerFromJson(const QByteArray& json, TextLayer& layer)
{
    layer.clear();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    const QJsonArray lines = document.array();
    layer.reserve(lines.size());
    for (const QJsonValue& value : lines) {
        PrintedLine line;
        // A value that is not an object reads as an empty object. It has no box, so it is dropped.
        if (lineFromJson(value.toObject(), line))
            layer.append(std::move(line));
    }
    return true;
}

QString TextLayerWords(const TextLayer& layer)
{
    QStringList lines;
    lines.reserve(layer.size());
    for (const PrintedLine& line : layer)
        lines.append(line.text);
    // No trailing newline is added, and an empty layer gives an empty string.
    return lines.join(QLatin1Char('\n'));
}
