#include <gtest/gtest.h>

#include "bookstore/codepage.h"

using namespace Qt::StringLiterals;

namespace {

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

TEST(CodePage, DecodeTextReadsUtf8AndFallsBackToGbk)
{
    const DecodeCase cases[] = {
        {"ascii", "abc", "abc"},
        {"utf-8", "\xE4\xB8\xAD\xE6\x96\x87", u"中文"_s},
        {"utf-8 with byte-order mark", "\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87", u"中文"_s},
        {"gbk", "\xD6\xD0\xCE\xC4", u"中文"_s},
        {"gbk between ascii", "a\xD6\xD0" "b\xCE\xC4", u"a中b文"_s},
        {"utf-8 cut off at the end is not utf-8", "a\xE4\xB8", u"a涓"_s},
        {"empty", "", ""},
        {"byte no code page has", "a\x80" "b", u"a\uFFFDb"_s},
        {"gbk cut off at the end", "\xD6\xD0\xCE", u"中\uFFFD"_s},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeText(c.bytes), c.text);
    }
}

TEST(CodePage, ByteOrderMarkMeansUtf8EvenWithBadBytes)
{
    // The same bytes without the mark would read as GBK 中文.
    const QString text = DecodeText("\xEF\xBB\xBF" "a\xD6\xD0\xCE\xC4");
    EXPECT_TRUE(text.startsWith(QLatin1Char('a')));
    EXPECT_FALSE(text.contains(u"中"_s));
    EXPECT_TRUE(text.contains(QChar::ReplacementCharacter));
}

TEST(CodePage, EncodeTextWritesGbkBytes)
{
    EXPECT_EQ(EncodeText(u"中文"_s), QByteArray("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(EncodeText(QStringLiteral("abc 123\r\n")), QByteArray("abc 123\r\n"));
}

TEST(CodePage, EveryCharacterSurvivesEncodeAndDecode)
{
    // Every Unicode scalar value, the ones GBK lacks (😀) included; the private-use
    // area of the BMP is left out, as GB18030 gave some of its codes to other characters.
    QString all;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c < 0xD800 || (c > 0xDFFF && c < 0xE000) || c > 0xF8FF)
            all.append(QString::fromUcs4(&c, 1));
    }
    ASSERT_TRUE(all.contains(u"😀"_s));
    EXPECT_EQ(DecodeText(EncodeText(all)), all);
}

TEST(CodePage, CharacterWithoutCodeBecomesOneQuestionMark)
{
    // U+E78D's old code A6D9 now belongs to U+FE10.
    EXPECT_EQ(EncodeText(u"a\uE78Db中"_s), QByteArray("a?b\xD6\xD0"));
}

TEST(CodePage, GbkByteWidthIsOneOnlyForAscii)
{
    const std::pair<char32_t, int> cases[] = {
        {U'a', 1}, {0x7F, 1}, {0x80, 2}, {U'中', 2}, {U'😀', 2},
    };
    for (const auto& [codePoint, width] : cases)
        EXPECT_EQ(GbkByteWidth(codePoint), width) << std::hex << unsigned(codePoint);
}

} // namespace
