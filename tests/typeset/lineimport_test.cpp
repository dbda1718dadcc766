/*
 * Checks ImportLines, which turns a file's text into the lines put into the line editor's text
 * box. Each paragraph starts with four spaces and each line ends with CR LF. Lines are cut at a
 * byte width in which a double-byte character counts two.
 */
#include <gtest/gtest.h>

#include "bookstore/textfiles.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"
#include "typeset/lineimport.h"

namespace {

const QString kThirty = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉");

// One file text, the byte width to cut at, and the expected text-box contents.
struct ImportCase {
    const char* name;
    QString fileText;
    int bytesPerLine;
    QString lines;
};

// Lets gtest name a failing case by its description instead of printing its fields.
void PrintTo(const ImportCase& c, std::ostream* out)
{
    *out << c.name;
}

class ImportLinesTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportLinesTest, CutsEveryFieldIntoIndentedLines)
{
    const ImportCase& c = GetParam();
    EXPECT_EQ(ImportLines(c.fileText, c.bytesPerLine), c.lines) << c.name;
}

// Cases are named by index, since the descriptions hold spaces and commas that gtest does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportLinesTest,
    ::testing::Values(
        ImportCase{"two lines, no final line end", QStringLiteral("甲乙丙\r\n丁戊己"), 28,
                   QStringLiteral("    甲乙丙\r\n    丁戊己\r\n")},
        ImportCase{"an ASCII comma starts a paragraph", QStringLiteral("ab,cd"), 28,
                   QStringLiteral("    ab\r\n    cd\r\n")},
        ImportCase{"a quoted comma stays, the quotes go", QStringLiteral("\"甲,乙\""), 28,
                   QStringLiteral("    甲,乙\r\n")},
        // 4 + 24 bytes, then 28, then the last 8.
        ImportCase{"thirty double-byte characters at 28 bytes", kThirty, 28,
                   QStringLiteral("    ") + kThirty.left(12) + QStringLiteral("\r\n") + kThirty.mid(12, 14)
                       + QStringLiteral("\r\n") + kThirty.mid(26) + QStringLiteral("\r\n")},
        ImportCase{"leading zeros survive", QStringLiteral("007,编号0120"), 28,
                   QStringLiteral("    007\r\n    编号0120\r\n")},
        ImportCase{"a literal digit token becomes its digit", QStringLiteral("pooa_Q"), 28,
                   QStringLiteral("    1\r\n")},
        ImportCase{"one space stays between ASCII words, the first indent stays",
                   QStringLiteral("  Hello   Folvenn 123  "), 28, QStringLiteral("    Hello Folvenn 123\r\n")},
        ImportCase{"spaces between double-byte characters go", QStringLiteral("甲 乙  丙 a"), 28,
                   QStringLiteral("    甲乙丙a\r\n")},
        ImportCase{"a final line end adds an empty paragraph", QStringLiteral("ab\r\n"), 28,
                   QStringLiteral("    ab\r\n    \r\n")},
        ImportCase{"an empty text is one line of four spaces", QString(), 28, QStringLiteral("    \r\n")}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::to_string(info.index); });

TEST(ImportLines, AFileThatCannotBeReadGivesOneLineOfFourSpaces)
{
    TempFolder folder;
    // The missing file gives the same single indented empty line as an empty text does.
    EXPECT_EQ(ImportLines(FileContent(folder.file(QStringLiteral("missing.txt"))), 28), QStringLiteral("    \r\n"));
}

} // namespace
