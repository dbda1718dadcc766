/*
 * Tests the GBK text helpers. GetTXT cuts a string to at most a byte count measured in GBK and
 * never splits a character. FileContent reads a GBK file into a QString and gives an empty string
 * when the path can't be read. WriteTextFile replaces a file with the GBK bytes of a text and
 * returns a Status.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "bookstore/textfiles.h"
#include "tests/support/tempfolder.h"

using namespace Qt::StringLiterals;

namespace {

struct CutCase {
    QString text;
    int bytes;
    QString beginning;
};

TEST(TextFiles, GetTXTCutsAtGbkByteCount)
{
    // Traced from the cases: 中 and 文 take two bytes each and a or b one. So 5 bytes fit 中文a, while
    // 3 bytes fit only 中, because the second half of 文 is dropped rather than cut. A zero or
    // negative count gives an empty string.
    const CutCase cases[] = {
        {u"中文ab"_s, 5, u"中文a"_s},
        {u"中文ab"_s, 3, u"中"_s},
        {u"中文ab"_s, 6, u"中文ab"_s},
        {u"中文ab"_s, 1000, u"中文ab"_s},
        {u"ab"_s, 0, ""},
        {"", 10, ""},
        {u"中文ab"_s, -1, ""},
        {u"ab"_s, -32768, ""},
        // A character outside the BMP is two UTF-16 units but one character of two bytes.
        {u"a😀b"_s, 2, u"a"_s},
        {u"a😀b"_s, 3, u"a😀"_s},
        {u"😀😀"_s, 3, u"😀"_s},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + std::to_string(c.bytes));
        EXPECT_EQ(GetTXT(c.text, c.bytes), c.beginning);
    }
}

TEST(TextFiles, FileContentReadsGbkFile)
{
    TempFolder temp;
    temp.write("gbk.txt", "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(FileContent(temp.file("gbk.txt")), u"中文"_s);
}

TEST(TextFiles, FileContentOfUnreadableFileIsEmpty)
{
    TempFolder temp;
    QDir().mkpath(temp.file("folder"));
    EXPECT_EQ(FileContent(temp.file("missing.txt")), QString());
    // Both a missing path and a folder read as an empty string rather than failing.
    EXPECT_EQ(FileContent(temp.file("folder")), QString());
}

TEST(TextFiles, WriteTextFileReplacesFileWithGbkBytes)
{
    TempFolder temp;
    temp.write("out.bj", "an older and longer text");

    // The old file is longer than the new text, so the byte check shows the file was replaced, not
    // written over in place; the listing shows nothing else was left beside it.
    ASSERT_TRUE(WriteTextFile(temp.file("out.bj"), u"中文\r\n"_s));

    EXPECT_EQ(temp.read("out.bj"), QByteArray("\xD6\xD0\xCE\xC4\r\n"));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{"out.bj"});
}

TEST(TextFiles, WriteTextFileIntoMissingFolderFails)
{
    TempFolder temp;
    const Status status = WriteTextFile(temp.file("missing/out.bj"), u"中文"_s);
    // A Status converts to bool. A write into a missing folder fails with a message and creates no
    // file.
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.message().isEmpty());
    EXPECT_FALSE(QFile::exists(temp.file("missing/out.bj")));
}

} // namespace
