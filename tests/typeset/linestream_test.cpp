/*
 * Checks LineStream, the reader the line editor prints from. open() takes the whole text, and
 * readLine() hands out one line at a time without its trailing spaces. atEnd() turns true once
 * every line is served or the stream is closed.
 */
#include <gtest/gtest.h>

#include "tests/support/qtprinters.h"
#include "typeset/linestream.h"

namespace {

// Drains the stream from its current position, so a stream already at its end gives an empty list.
QStringList allLines(LineStream& stream)
{
    QStringList lines;
    while (!stream.atEnd())
        lines.append(stream.readLine());
    return lines;
}

struct StreamCase {
    const char* name;
    QString text;
    QStringList lines;
};

void PrintTo(const StreamCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(LineStreamTest, ServesTheLinesOfTheTextWithoutItsTrailingSpaces)
{
    const StreamCase& c = GetParam();
    LineStream stream;
    stream.open(c.text);
    EXPECT_EQ(allLines(stream), c.lines) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineStreamTest,
    ::testing::Values(
        StreamCase{"no final line end", QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        StreamCase{"a final line end is one more empty line", QStringLiteral("a\r\nb\r\n"),
                   {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        StreamCase{"the first line keeps its indent, trailing spaces go", QStringLiteral("    a\r\n    b  "),
                   {QStringLiteral("    a"), QStringLiteral("    b")}},
        StreamCase{"a lone CR ends a line, a lone LF does not", QStringLiteral("a\rb\nc"),
                   {QStringLiteral("a"), QStringLiteral("b\nc")}},
        StreamCase{"an empty text is one empty line", QString(), {QString()}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::to_string(info.index); });

TEST(LineStream, ACopyKeepsItsReadingPosition)
{
    LineStream stream;
    stream.open(QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(stream.readLine(), QStringLiteral("a"));
    // Copying a stream copies its position, so a copy serves as a bookmark to go back to.
    const LineStream bookmark = stream;
    EXPECT_EQ(allLines(stream), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    stream = bookmark;
    EXPECT_EQ(stream.readLine(), QStringLiteral("b"));
}

TEST(LineStream, AClosedStreamIsAtItsEnd)
{
    LineStream stream;
    EXPECT_TRUE(stream.atEnd());
    stream.open(QStringLiteral("a"));
    EXPECT_FALSE(stream.atEnd());
    stream.close();
    EXPECT_TRUE(stream.atEnd());
    // Reading a closed stream gives an empty string instead of a line.
    EXPECT_EQ(stream.readLine(), QString());
}

} // namespace
