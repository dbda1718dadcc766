#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>
#include <random>

#include "colour/colourtext.h"

// The parsers take whatever is typed or pasted into a field. These tests run them over many
// random texts (a fixed seed, so a failure repeats) and check what must hold for any text.

namespace {

class TextMaker {
public:
    QString latin1Bytes()
    {
        QByteArray bytes(int(below(64)), '\0');
        for (char& b : bytes)
            b = char(below(256));
        return QString::fromLatin1(bytes);
    }

    // Any code points: controls, surrogates and lone halves, characters beyond the BMP.
    QString unicode()
    {
        QString text;
        for (auto n = below(64); n > 0; --n) {
            const char32_t c = char32_t(below(0x110000));
            text += QString::fromUcs4(&c, 1);
            if (below(8) == 0)
                text += QChar(char16_t(0xD800 + below(0x800)));
        }
        return text;
    }

    // Pieces that mean something to one of the parsers, with some that mean nothing.
    QString numberLike(int pieces)
    {
        static const QStringList tokens = {
            "0", "1", "5", "9", "25", "255", "256", ",", ",", "#", "+", "-", ".", "e", "E", "d",
            "D", " ", "\t", "\n", "a", "F", "f", "G", "&H", "ff", "99999999999", "1e308",
            "1e400", "-0", "2147483647", "2147483648", "\u0663", "\uFF11", "\u00DF", "\U0001F600",
        };
        QString text;
        for (int i = 0; i < pieces; ++i)
            text += tokens[int(below(tokens.size()))];
        return text;
    }

    QString any()
    {
        switch (below(5)) {
        case 0:
            return latin1Bytes();
        case 1:
            return unicode();
        case 2:
            return numberLike(int(below(3000))); // long texts
        default:
            return numberLike(int(below(12)));
        }
    }

    quint64 below(quint64 n) { return std::uniform_int_distribution<quint64>(0, n - 1)(random_); }

private:
    std::mt19937_64 random_{20261212};
};

QString WithSpaces(QString text, TextMaker& maker)
{
    for (auto n = maker.below(4); n > 0; --n)
        text.insert(qsizetype(maker.below(quint64(text.size()) + 1)), u' ');
    return text;
}

// Pairs of hexadecimal digits give non-negative values; up to three pairs always fit in
// 0 … 0xFFFFFF. Spaces typed anywhere change nothing a field reads.
TEST(ColourParsers, HoldTheirInvariantsOnRandomTexts)
{
    TextMaker maker;
    for (int texts = 0; texts < 60000; ++texts) {
        const QString text = maker.any();
        const auto hex = HexToColour(text);
        if (hex) {
            ASSERT_GE(*hex, 0) << text.toStdString();
        }
        if (text.size() - (text.startsWith(u'#') ? 1 : 0) <= 6) {
            ASSERT_TRUE(hex && *hex <= 0xFFFFFF) << text.toStdString();
        }
        if (const auto number = HexToLong(text)) {
            ASSERT_GE(*number, 0) << text.toStdString();
        }
        RgbTextToColour(text);
        LongTextToColour(text);

        const QString spaced = WithSpaces(text, maker);
        for (const ColourField field : {ColourField::Long, ColourField::Hex, ColourField::Rgb})
            ASSERT_EQ(FieldTextToColour(field, spaced), FieldTextToColour(field, Condense(text)))
                << text.toStdString();
    }
}

std::optional<qint32> IfItFits(qint64 sum)
{
    return sum >= -2147483648ll && sum <= 2147483647 ? std::optional<qint32>(qint32(sum))
                                                     : std::nullopt;
}

// Against plain 64-bit arithmetic: well-formed texts give the exact sum, or overflow exactly
// when it does not fit in 32 bits. Their terms are never negative, so the running sum only
// grows and overflows once the whole sum does.
TEST(ColourParsers, AgreeWithExactArithmeticOnWellFormedTexts)
{
    TextMaker maker;
    for (int i = 0; i < 50000; ++i) {
        // R,G,B,... with numbers of up to four digits.
        QStringList parts;
        qint64 sum = 0;
        for (auto k = maker.below(5) + 1, place = quint64(0); place < k; ++place) {
            const qint64 number = qint64(maker.below(place < 3 ? 10000 : 300));
            parts << QString::number(number);
            sum += number << (8 * place);
        }
        const QString rgb = parts.join(u',');
        ASSERT_EQ(RgbTextToColour(rgb), IfItFits(sum)) << rgb.toStdString();

        // "#" and up to ten hexadecimal digits, each pair one byte from the lowest up.
        QString hex = QStringLiteral("#");
        qint64 hexSum = 0;
        const auto length = maker.below(11);
        for (quint64 pair = 0; 2 * pair < length; ++pair) {
            const bool single = 2 * pair + 1 == length;
            const qint64 value = qint64(maker.below(single ? 16 : 256));
            hex += QString::number(value, 16).rightJustified(single ? 1 : 2, u'0');
            hexSum += value << (8 * pair);
        }
        if (maker.below(2))
            hex = hex.toUpper();
        ASSERT_EQ(HexToColour(hex), IfItFits(hexSum)) << hex.toStdString();

        const qint64 number = qint64(maker.below(1ull << 34)) - (1ll << 33);
        ASSERT_EQ(LongTextToColour(QString::number(number)), IfItFits(number)) << number;
    }
}

} // namespace
