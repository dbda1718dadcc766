/*
 * Tests FieldReader by reading texts to their end and comparing the fields read. Fields end at an
 * ASCII comma or at a line end, where a line end is CR LF, a lone CR or a lone LF. Unquoted fields
 * lose the blanks around them. A quoted field keeps everything up to its closing quote, and
 * whatever follows that quote up to the next separator is dropped.
 */
#include <gtest/gtest.h>

#include "tests/support/qtprinters.h"
#include "typeset/fieldreader.h"

namespace {

QStringList allFields(const QString& text)
{
    FieldReader reader(text);
    QStringList fields;
    // atEnd decides how many fields a text yields: an empty text gives none, and a trailing
    // separator adds none.
    while (!reader.atEnd())
        fields.append(reader.readField());
    return fields;
}

// A text and the fields expected from it, in order.
struct FieldCase {
    const char* name;
    QString text;
    QStringList fields;
};

void PrintTo(const FieldCase& c, std::ostream* out)
{
    *out << c.name;
}

class FieldReaderTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldReaderTest, ReadsTheFieldsAsInputDoes)
{
    const FieldCase& c = GetParam();
    // The name is repeated so a failing case is easy to find among the indexed ones.
    EXPECT_EQ(allFields(c.text), c.fields) << c.name;
}

// Cases are named by index. LF CR is two line ends with an empty field between them. A comma
// followed by a line end counts as one separator, unless an empty line follows. A lone comma, a
// lone line end or only blanks each still yield one empty field.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldReaderTest,
    ::testing::Values(
        FieldCase{"comma", QStringLiteral("ab,cd"), {QStringLiteral("ab"), QStringLiteral("cd")}},
        FieldCase{"CR LF", QStringLiteral("ab\r\ncd"), {QStringLiteral("ab"), QStringLiteral("cd")}},
        FieldCase{"lone CR", QStringLiteral("ab\rcd"), {QStringLiteral("ab"), QStringLiteral("cd")}},
        FieldCase{"lone LF", QStringLiteral("ab\ncd"), {QStringLiteral("ab"), QStringLiteral("cd")}},
        FieldCase{"LF CR is two line ends", QStringLiteral("ab\n\rcd"),
                  {QStringLiteral("ab"), QString(), QStringLiteral("cd")}},
        FieldCase{"blanks around an unquoted field", QStringLiteral(" \ta b\t ,\t cd  "),
                  {QStringLiteral("a b"), QStringLiteral("cd")}},
        FieldCase{"full-width comma is text", QStringLiteral("甲，乙,丙"), {QStringLiteral("甲，乙"), QStringLiteral("丙")}},
        FieldCase{"quoted comma and line end", QStringLiteral("\"a,b\r\nc\",d"),
                  {QStringLiteral("a,b\r\nc"), QStringLiteral("d")}},
        FieldCase{"blanks inside quotes stay", QStringLiteral("  \" a \"  ,b"), {QStringLiteral(" a "), QStringLiteral("b")}},
        FieldCase{"after the closing quote up to the separator is skipped", QStringLiteral("\"ab\"cd,e\r\n\"f\"g h\r\ni"),
                  {QStringLiteral("ab"), QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("i")}},
        FieldCase{"quote inside an unquoted field", QStringLiteral("a\"b\"c,d"), {QStringLiteral("a\"b\"c"), QStringLiteral("d")}},
        FieldCase{"no closing quote runs to the end", QStringLiteral("\"ab,cd\r\nef"), {QStringLiteral("ab,cd\r\nef")}},
        FieldCase{"empty quoted field", QStringLiteral("\"\",a"), {QString(), QStringLiteral("a")}},
        FieldCase{"two commas", QStringLiteral("a,,b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        FieldCase{"an empty line", QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        FieldCase{"line end after a comma", QStringLiteral("a,\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        FieldCase{"line end after a comma and blanks", QStringLiteral("a, \t\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        FieldCase{"empty line after a comma", QStringLiteral("a,\r\n\r\nb"),
                  {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        FieldCase{"a separator at the end adds nothing", QStringLiteral("a,b,"), {QStringLiteral("a"), QStringLiteral("b")}},
        FieldCase{"a line end at the end adds nothing", QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        FieldCase{"a lone comma", QStringLiteral(","), {QString()}},
        FieldCase{"a lone line end", QStringLiteral("\r\n"), {QString()}},
        FieldCase{"only blanks", QStringLiteral(" \t "), {QString()}},
        FieldCase{"nothing", QString(), {}}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::to_string(info.index); });

TEST(FieldReader, AtTheEndReadsEmptyFields)
{
    FieldReader reader(QStringLiteral("a"));
    EXPECT_EQ(reader.readField(), QStringLiteral("a"));
    EXPECT_TRUE(reader.atEnd());
    // Past the end, readField keeps returning an empty string, and atEnd stays true.
    EXPECT_EQ(reader.readField(), QString());
    EXPECT_TRUE(reader.atEnd());
}

} // namespace
