#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"
#include "bookstore/jetimport.h"
#include "bookstore/pagefiles.h"
#include "bookstore/programfolder.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/bookstore/jetpages.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

namespace {

// A program folder whose template book carries our reader program, "PROGRAM".
class JetImport : public ::testing::Test {
protected:
    void SetUp() override { makeBook(TemplateBookPath(), 0); }

    // Writes the fixture, converts it and checks the old file kept every byte.
    Status convert(const JetBookContent& content, ExtractReport& report)
    {
        return convertBytes(JetBookBytes(content), report);
    }
    Status convertBytes(const QByteArray& bytes, ExtractReport& report)
    {
        temp.write(QStringLiteral("old.gc"), bytes);
        const Status s = ConvertJetBook(oldPath(), newPath(), report);
        EXPECT_EQ(temp.read(QStringLiteral("old.gc")), bytes);
        return s;
    }
    std::unique_ptr<BookFile> converted()
    {
        std::unique_ptr<BookFile> book;
        const Status s = BookFile::open(newPath(), BookPassword(), book);
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        return book;
    }
    QString oldPath() const { return temp.file(QStringLiteral("old.gc")); }
    QString newPath() const { return temp.file(QStringLiteral("new.gc")); }

    TempFolder temp;
};

class JetImportSizes : public JetImport, public ::testing::WithParamInterface<int> {};

TEST_P(JetImportSizes, KeepsEveryPageByteForByteWithYs1TheLockAndTheMovie)
{
    const JetBookContent content = jetBookOf(GetParam());
    ExtractReport report;
    ASSERT_TRUE(convert(content, report));

    std::unique_ptr<BookFile> book = converted();
    EXPECT_EQ(storedPages(*book), content.pages);
    qint16 lastPage = 0;
    QString lock;
    QByteArray program, movie;
    ASSERT_TRUE(book->readLastPage(lastPage) && book->readEditLock(lock) && book->readProgram(program) &&
                book->readMovie(movie));
    EXPECT_EQ(lastPage, GetParam() - 1);
    EXPECT_EQ(lock, QStringLiteral("9999"));
    EXPECT_EQ(program, "PROGRAM");
    EXPECT_EQ(movie, content.movie);
    EXPECT_FALSE(report.damaged());
    EXPECT_EQ(report.storedPages, GetParam());
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"new.gc", "old.gc"}));
}

INSTANTIATE_TEST_SUITE_P(Pages, JetImportSizes, ::testing::Values(1, 20, 300));

TEST_F(JetImport, ReadsBooksWithAPasswordAndEncodedPages)
{
    JetBookContent content = jetBookOf(12);
    content.password = QStringLiteral("secret");
    content.encodingKey = 0x1234abcd;
    content.editLock = QStringLiteral("1111");
    ExtractReport report;
    ASSERT_TRUE(convert(content, report));

    std::unique_ptr<BookFile> book = converted();
    EXPECT_EQ(storedPages(*book), content.pages);
    QString lock;
    ASSERT_TRUE(book->readEditLock(lock));
    EXPECT_EQ(lock, QStringLiteral("1111"));
}

TEST_F(JetImport, RefusesToReplaceAFileOfTheNewName)
{
    temp.write(QStringLiteral("new.gc"), "already here");
    ExtractReport report;
    const Status s = convert(jetBookOf(2), report);

    EXPECT_EQ(s.message(), QStringLiteral("有同名文件！"));
    EXPECT_EQ(temp.read(QStringLiteral("new.gc")), "already here");
}

TEST_F(JetImport, PagesTheOldFileLacksAreWrittenBlankAndNamed)
{
    JetBookContent content = jetBookOf(3);
    content.lastPage = 5;
    ExtractReport report;
    ASSERT_TRUE(convert(content, report));

    const QList<QByteArray> pages = storedPages(*converted());
    ASSERT_EQ(pages.size(), 6);
    EXPECT_EQ(pages.mid(0, 3), content.pages);
    EXPECT_EQ(pages[5], BlankPageJpeg());
    EXPECT_EQ(report.blankPages, (QList<int>{3, 4, 5}));
    EXPECT_EQ(report.damageMessage(), QStringLiteral("书本文件已损坏：只存有 3 页，缺少的第 3、4、5 页已换成空白页。"));
}

TEST_F(JetImport, PagesCutOffTheEndOfTheFileAreWrittenBlankAndNamed)
{
    const JetBookContent content = jetBookOf(10);
    const QByteArray whole = JetBookBytes(content);
    ExtractReport report;
    ASSERT_TRUE(convertBytes(whole.left(whole.size() - 3 * 4096), report));

    const QList<QByteArray> pages = storedPages(*converted());
    ASSERT_EQ(pages.size(), 10);
    EXPECT_EQ(pages.first(), content.pages.first());
    EXPECT_EQ(pages.last(), BlankPageJpeg());
    ASSERT_FALSE(report.blankPages.isEmpty());
    EXPECT_EQ(report.blankPages.last(), 9);
    EXPECT_EQ(report.storedPages + report.blankPages.size(), 10);
}

TEST_F(JetImport, ValuesThatAreNoPicturesAreWrittenBlankAndNamed)
{
    JetBookContent content = jetBookOf(4);
    content.pages[2] = "no picture at all";
    ExtractReport report;
    ASSERT_TRUE(convert(content, report));

    const QList<QByteArray> pages = storedPages(*converted());
    EXPECT_EQ(pages[1], content.pages[1]);
    EXPECT_EQ(pages[2], BlankPageJpeg());
    EXPECT_EQ(report.notPictures, QList<int>{2});
    EXPECT_EQ(report.damageMessage(), QStringLiteral("书本文件已损坏：第 2 页不是图片，已换成空白页。"));
}

TEST_F(JetImport, RowsPastYs1AreCountedAndLeftOut)
{
    JetBookContent content = jetBookOf(5);
    content.lastPage = 2;
    ExtractReport report;
    ASSERT_TRUE(convert(content, report));

    EXPECT_EQ(storedPages(*converted()), content.pages.mid(0, 3));
    EXPECT_EQ(report.pagesPastLast, 2);
}

TEST_F(JetImport, AFileThatIsNoOldBookWritesNothing)
{
    ExtractReport report;
    temp.write(QStringLiteral("old.gc"), QByteArray(8192, 'x'));
    EXPECT_FALSE(ConvertJetBook(oldPath(), newPath(), report));
    EXPECT_FALSE(QFileInfo::exists(newPath()));
}

} // namespace
