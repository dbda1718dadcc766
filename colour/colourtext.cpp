#include "colour/colourtext.h"

#include <QStringTokenizer>
#include <algorithm>
#include <cmath>
#include <locale.h>
#include <stdlib.h>
#include <string>

#include "colour/colourbytes.h"

namespace {

// A sum as a colour value holds it: rounded half to even into a 32-bit integer, or nullopt
// where it does not fit (an infinite or undefined sum included).
std::optional<qint32> RoundToLong(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

// A 32-bit sum of number × base^place for place 0, 1, 2, …, rounded and checked at every
// step, so a text overflows as soon as its running sum leaves the range. The power is
// floating point, so a power beyond its range overflows even when its number is 0.
class PlaceValueSum {
public:
    explicit PlaceValueSum(double base) : base_(base) {}

    // False once the sum has overflowed; it stays overflowed.
    bool add(double number)
    {
        if (sum_)
            sum_ = RoundToLong(*sum_ + number * std::pow(base_, place_++));
        return sum_.has_value();
    }
    std::optional<qint32> sum() const { return sum_; }

private:
    double base_;
    double place_ = 0;
    std::optional<qint32> sum_ = 0;
};

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

bool IsNumberCharacter(char16_t u)
{
    return (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.' || u == 'e' || u == 'E'
           || u == 'd' || u == 'D';
}

// The number at the start of a text: blanks anywhere are skipped, then a sign, digits, a
// decimal point and an exponent (E or D) up to the first character that cannot continue the
// number. Radix prefixes (&H, &O) are not read; they give 0.
double LeadingNumber(QStringView text)
{
    std::string number;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t' || u == '\n')
            continue;
        if (!IsNumberCharacter(u))
            break;
        number += (u == 'd' || u == 'D') ? 'e' : char(u);
    }
    // strtod reads the longest number at the front and gives infinity where it is too large;
    // the C locale keeps the decimal point a point whatever the user's locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

} // namespace

std::optional<qint32> HexToLong(QStringView text)
{
    if (text.size() >= 256
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return HexDigit(c) >= 0; }))
        return 0;
    PlaceValueSum sum(16);
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (!sum.add(HexDigit(text[i])))
            break;
    }
    return sum.sum();
}

std::optional<qint32> HexToColour(QStringView text)
{
    // HexToLong ignores case, so the text needs no upper-casing.
    const QStringView digits = text.startsWith(u'#') ? text.sliced(1) : text;
    PlaceValueSum sum(256);
    // A pair of digits always fits, so its HexToLong has a value.
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        if (!sum.add(*HexToLong(digits.mid(i, 2))))
            break;
    }
    return sum.sum();
}

std::optional<qint32> RgbTextToColour(QStringView text)
{
    PlaceValueSum sum(256);
    // Lazily, so that a text of many commas stops at the first overflow.
    for (const QStringView part : qTokenize(text, u',')) {
        if (!sum.add(LeadingNumber(part)))
            break;
    }
    return sum.sum();
}

std::optional<qint32> LongTextToColour(QStringView text)
{
    return RoundToLong(LeadingNumber(text));
}

QString Condense(QString text)
{
    return text.remove(u' ');
}

qint32 FieldTextToColour(ColourField field, const QString& text)
{
    const QString condensed = Condense(text);
    switch (field) {
    case ColourField::Long:
        return LongTextToColour(condensed).value_or(0);
    case ColourField::Hex:
        return HexToColour(condensed).value_or(0);
    case ColourField::Rgb:
        return RgbTextToColour(condensed).value_or(0);
    }
    return 0;
}

QString ColourToText(ColourField field, qint32 value)
{
    if (field == ColourField::Long)
        return QString::number(value);
    const std::vector<quint8> rgb = ColourToBytes(value, 3);
    if (field == ColourField::Hex)
        return QString::asprintf("#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
    return QStringLiteral("%1,%2,%3").arg(rgb[0]).arg(rgb[1]).arg(rgb[2]);
}
