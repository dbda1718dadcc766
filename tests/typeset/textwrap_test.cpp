/*
 * Checks the text helpers behind the line editor's text box. WrapParagraphs splits a text into
 * paragraphs at CR LF or a lone CR and indents each by four spaces. It cuts them at a byte width
 * in which a double-byte character counts two, and closes the list with an empty line. MaskDigits
 * turns digits into tokens and UnmaskDigits turns them back. ReadLines splits at CR LF and at a
 * lone CR only.
 */
#include <gtest/gtest.h>

#include "tests/support/qtprinters.h"
#include "typeset/textwrap.h"

namespace {

const QString kTwenty = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸");

struct WrapCase {
    const char* name;
    QString text;
    int width;
    QStringList lines;
};

class WrapParagraphsTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapParagraphsTest, GivesThePanelLines)
{
    const WrapCase& c = GetParam();
    const QStringList lines = WrapParagraphs(c.text, c.width);
    EXPECT_EQ(lines, c.lines) << c.name;
}

// Every expected list ends with the empty line that WrapParagraphs adds after the last paragraph.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapParagraphsTest,
    ::testing::Values(
        // Every paragraph is indented, the first one too; one of 20 double-byte characters
        // takes 4 + 22 bytes, then the remaining 9 characters.
        WrapCase{"double-byte at 26", QStringLiteral("甲\r\n") + kTwenty, 26,
                 {QStringLiteral("    甲"), QStringLiteral("    ") + kTwenty.left(11), kTwenty.mid(11), QString()}},
        // 25 bytes: a double-byte character is never split, so 4 + 20 bytes.
        WrapCase{"double-byte at 25", QStringLiteral("甲\r\n") + kTwenty, 25,
                 {QStringLiteral("    甲"), QStringLiteral("    ") + kTwenty.left(10), kTwenty.mid(10), QString()}},
        WrapCase{"ASCII words keep one space between them", QStringLiteral("the  quick   brown fox,  2 3"), 40,
                 {QStringLiteral("    the quick brown fox, 2 3"), QString()}},
        WrapCase{"spaces next to double-byte text go", QStringLiteral("中 文  a b 字 1 ，x"), 40,
                 {QStringLiteral("    中文a b字1，x"), QString()}},
        WrapCase{"a space at a cut starts no line", QStringLiteral("ab cd ef"), 6,
                 {QStringLiteral("    ab"), QStringLiteral("cd ef"), QString()}},
        WrapCase{"digits survive the masking", QStringLiteral("x\r\n2026年12月"), 26,
                 {QStringLiteral("    x"), QStringLiteral("    2026年12月"), QString()}},
        WrapCase{"a literal token turns into its digit", QStringLiteral("apooa_Qb"), 26,
                 {QStringLiteral("    a1b"), QString()}},
        WrapCase{"a blank line becomes four spaces", QStringLiteral("a\r\n\r\nb"), 26,
                 {QStringLiteral("    a"), QStringLiteral("    "), QStringLiteral("    b"), QString()}},
        WrapCase{"a lone CR ends a paragraph too", QStringLiteral("a\rb"), 26,
                 {QStringLiteral("    a"), QStringLiteral("    b"), QString()}},
        WrapCase{"LF-only lines are one paragraph", QStringLiteral("ab\ncd\nef"), 26,
                 {QStringLiteral("    abcdef"), QString()}},
        WrapCase{"a closing line end adds an indented empty paragraph", QStringLiteral("ab\r\n"), 26,
                 {QStringLiteral("    ab"), QStringLiteral("    "), QString()}},
        WrapCase{"an empty text gives an indent and the empty last line", QString(), 26,
                 {QStringLiteral("    "), QString()}},
        WrapCase{"an empty text at width 2 cuts the indent in two", QString(), 2,
                 {QStringLiteral("  "), QStringLiteral("  "), QString()}},
        WrapCase{"surrounding spaces of the text are dropped", QStringLiteral("  ab  "), 26,
                 {QStringLiteral("    ab"), QString()}},
        // A width too narrow for a double-byte character still moves on, one per line.
        WrapCase{"width 1", QStringLiteral("中文"), 1,
                 {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("中"),
                  QStringLiteral("文"), QString()}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::to_string(info.index); });

// Each of the 40 paragraphs needs 4 + 40 bytes, more than 26, so it takes two lines as in the
// first case above.
TEST(TextWrap, LineCountIsTheWrappedLinesPlusTheFinalEmptyOne)
{
    QString text = QStringLiteral("第一段");
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("\r\n") + kTwenty;
    const QStringList lines = WrapParagraphs(text, 26);
    // 1 line for the first paragraph, 2 for each of the others, then the empty line.
    EXPECT_EQ(lines.size(), 1 + 40 * 2 + 1);
    EXPECT_TRUE(lines.last().isEmpty());
}

TEST(TextWrap, MaskingRoundTripsEveryDigit)
{
    const QString digits = QStringLiteral("0123456789 a1b2");
    // Each digit becomes its own pooa_ token, while spaces and letters are left as they are.
    EXPECT_EQ(MaskDigits(digits), QStringLiteral("pooa_Ppooa_Qpooa_Wpooa_Epooa_Rpooa_Tpooa_Ypooa_Upooa_Ipooa_O "
                                                 "apooa_Qbpooa_W"));
    EXPECT_EQ(UnmaskDigits(MaskDigits(digits)), digits);
}

TEST(TextWrap, ReadLinesEndsLinesAtCrLfAndLoneCrOnly)
{
    // A final CR LF ends the last line without adding an empty one, unlike WrapParagraphs and
    // LineStream, and a lone LF stays inside its line.
    EXPECT_EQ(ReadLines(QStringLiteral("a\r\nb\rc\nd\r\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c\nd")}));
    // Two line ends give two empty lines, and an empty text gives no lines at all.
    EXPECT_EQ(ReadLines(QStringLiteral("\r\n\r\n")), (QStringList{QString(), QString()}));
    EXPECT_EQ(ReadLines(QString()), QStringList());
}

} // namespace
