#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The picker's three text fields, by index: the colour value in decimal, "#RRGGBB", and "R,G,B".
enum class ColourField { Long = 0, Hex = 1, Rgb = 2 };

// The parsers give nullopt where the sum does not fit in a signed 32-bit integer, the range
// of a colour value; the picker reads such a text as black.

// Hexadecimal digits, either case, into a number; 0 for a text of 256 characters or more or
// with any other character in it.
std::optional<qint32> HexToLong(QStringView text);
// "#" (optional) then pairs of hexadecimal digits, R first; a pair that is not hexadecimal
// reads 0, and pairs beyond the third carry on into higher bytes.
std::optional<qint32> HexToColour(QStringView text);
// Comma-separated numbers, R first, without range checks: "256,0,0" is G = 1.
std::optional<qint32> RgbTextToColour(QStringView text);
// The number at the start of the text, rounded half to even.
std::optional<qint32> LongTextToColour(QStringView text);

// The text without its spaces.
QString Condense(QString text);

// What the picker takes from a field when it is applied: the condensed text parsed by the
// field's form; black where the parse overflows.
qint32 FieldTextToColour(ColourField field, const QString& text);

// The field's form of an RGB colour, as the picker shows it.
QString ColourToText(ColourField field, qint32 value);
