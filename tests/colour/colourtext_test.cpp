/*
 * Tests the text forms of a colour. The four parsers return the value, or nullopt when it doesn't
 * fit in 32 bits. FieldTextToColour removes spaces and turns that overflow into black, and
 * ColourToText writes the long, hex and R,G,B forms, which must read back as the same colour. The
 * table-driven cases run through one parameterised test that carries a parser pointer and its
 * name.
 */
#include <gtest/gtest.h>

#include "colour/colourtext.h"

namespace {

using Parser = std::optional<qint32> (*)(QStringView);
// Names nullopt, so the case lists read as the parser reporting a value beyond 32 bits.
constexpr std::optional<qint32> overflow = std::nullopt;

struct ParseCase {
    const char* parser;
    Parser parse;
    QString text;
    std::optional<qint32> expected;
};

// gtest prints a failing parameter with this; texts are cut to 40 characters because some cases
// are hundreds of characters long.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.parser << "(\"" << c.text.left(40).toStdString() << (c.text.size() > 40 ? "…" : "")
        << "\")";
}

// Each helper pairs one parser with its printable name, so the case lists stay short.
ParseCase Hex(QString text, std::optional<qint32> expected)
{
    return {"HexToColour", HexToColour, std::move(text), expected};
}
ParseCase HexLong(QString text, std::optional<qint32> expected)
{
    return {"HexToLong", HexToLong, std::move(text), expected};
}
ParseCase Rgb(QString text, std::optional<qint32> expected)
{
    return {"RgbTextToColour", RgbTextToColour, std::move(text), expected};
}
ParseCase Long(QString text, std::optional<qint32> expected)
{
    return {"LongTextToColour", LongTextToColour, std::move(text), expected};
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheColourOrOverflows)
{
    EXPECT_EQ(GetParam().parse(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    HexToColour, ParseTest,
    ::testing::Values(Hex("#FF8000", 33023), Hex("ff8000", 33023), Hex("#F", 15),
                      Hex("#GG0000", 0),
                      Hex("#FF8", 255 + 8 * 256),     // the last pair has one digit
                      Hex("#FFG000", 255),             // only the bad pair reads 0
                      Hex("##FF", 15 * 256),           // one "#" is dropped, "#F" reads 0
                      Hex("", 0), Hex("#", 0), Hex("#0000FF", 16711680),
                      Hex("#0000007F", 0x7F000000),    // a fourth pair goes into the top byte
                      Hex("#00000080", overflow), Hex("#0000000001", overflow),
                      Hex("#" + QString(256, u'0'), 0),  // 128 pairs of zeros
                      Hex("#" + QString(258, u'0'), overflow))); // 256^128 is beyond range

INSTANTIATE_TEST_SUITE_P(
    HexToLong, ParseTest,
    ::testing::Values(HexLong("FF", 255), HexLong("fF", 255), HexLong("7FFFFFFF", 2147483647),
                      HexLong("80000000", overflow), HexLong("G", 0), HexLong("1G", 0),
                      HexLong("G1", 0), HexLong("", 0),
                      HexLong(QString(255, u'0'), 0),
                      HexLong("1" + QString(254, u'0'), overflow),
                      HexLong("1" + QString(255, u'0'), 0))); // 256 characters read 0

INSTANTIATE_TEST_SUITE_P(
    RgbTextToColour, ParseTest,
    ::testing::Values(Rgb("255,128,0", 33023), Rgb("255", 255), Rgb(",,255", 16711680),
                      Rgb("256,0,0", 256),                 // no range check: carries into G
                      Rgb("0,0,255,0", 16711680), Rgb("0,0,0,127", 0x7F000000),
                      Rgb("0,0,0,128", overflow), Rgb("", 0), Rgb("12abc,3", 12 + 3 * 256),
                      Rgb("-1", -1), Rgb("1.5", 2), Rgb("2.5", 2), Rgb("1e2", 100),
                      Rgb("1d2", 100), Rgb("99999999999", overflow), Rgb("1e400", overflow),
                      Rgb(QString(127, u','), 0),
                      Rgb(QString(128, u','), overflow))); // 256^128 is beyond range

INSTANTIATE_TEST_SUITE_P(
    LongTextToColour, ParseTest,
    ::testing::Values(Long("16711680", 16711680), Long("2147483647", 2147483647),
                      Long("2147483648", overflow), Long("-2147483648", -2147483647 - 1),
                      Long("2.5", 2), Long("3.5", 4), Long("-2.5", -2), Long("12abc", 12),
                      Long("abc", 0), Long("", 0), Long("1 2\t3", 123), Long("+7", 7),
                      Long("&H10", 0), Long("1e400", overflow), Long("1e-400", 0),
                      Long(QString(400, u'9'), overflow)));

struct FieldCase {
    ColourField field;
    const char* text;
    qint32 expected;
};

class FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTest, ReadsTheCondensedTextAndOverflowsToBlack)
{
    EXPECT_EQ(FieldTextToColour(GetParam().field, GetParam().text), GetParam().expected)
        << GetParam().text;
}

// The field text loses its spaces before parsing, so "# FF 80 00 " reads as #FF8000, and each
// parser's overflow becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldTest,
    ::testing::Values(FieldCase{ColourField::Hex, "# FF 80 00 ", 33023},
                      FieldCase{ColourField::Rgb, "255, 128, 0", 33023},
                      FieldCase{ColourField::Long, " 1 6", 16},
                      FieldCase{ColourField::Hex, "#00000080", 0},
                      FieldCase{ColourField::Rgb, "0,0,0,128", 0},
                      FieldCase{ColourField::Long, "2147483648", 0}));

TEST(ColourText, ShowsBlueInTheThreeForms)
{
    EXPECT_EQ(ColourToText(ColourField::Long, 16711680), "16711680");
    EXPECT_EQ(ColourToText(ColourField::Hex, 16711680), "#0000FF");
    EXPECT_EQ(ColourToText(ColourField::Rgb, 16711680), "0,0,255");
    // 0x0A0BFC holds R 0xFC, G 0x0B and B 0x0A, so the hex text lists R first, #FC0B0A, and the
    // R,G,B text is 252,11,10.
    EXPECT_EQ(ColourToText(ColourField::Hex, 0x0A0BFC), "#FC0B0A");
    EXPECT_EQ(ColourToText(ColourField::Rgb, 0x0A0BFC), "252,11,10");
}

TEST(ColourText, EveryFormReadsBackAsTheColour)
{
    for (const ColourField field : {ColourField::Long, ColourField::Hex, ColourField::Rgb})
        for (qint32 colour = 0; colour <= 0xFFFFFF; colour += colour < 0xFFFF00 ? 997 : 1)
            ASSERT_EQ(FieldTextToColour(field, ColourToText(field, colour)), colour)
                << ColourToText(field, colour).toStdString();
}

TEST(ColourText, CondenseRemovesOnlySpaces)
{
    // Tabs are kept; only space characters are removed.
    EXPECT_EQ(Condense(" 1 2\t3 "), "12\t3");
}

} // namespace
