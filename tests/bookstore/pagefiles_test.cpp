/*
 * Tests the moves between a book and its work folder. `ExtractPages` writes stored pages under the
 * given file-name functions and reports rows that are missing. `SavePagesFromFolder` stores the
 * folder's "ye<n>.jpg" files back as the book's pages. Each test builds a fresh book with
 * `makeBook` in a temporary folder and checks the files or stored pages that result.
 */
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "platform/pagesize.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

namespace {

class PageFilesTest : public ::testing::Test {
protected:
    TempFolder temp;
    QString folder = temp.file(QStringLiteral("dzs/"));
    // The "dzs/" folder must exist before any page is extracted into it or written there.
    void SetUp() override { QDir().mkpath(folder); }
};

TEST_F(PageFilesTest, ExtractionWritesPagesAndPristineCopiesWithTheStoredBytes)
{
    auto book = makeBook(temp.file(QStringLiteral("b.gc")), 3);
    ExtractReport report;
    // Both name functions are passed, so each page is written twice: as "ye<n>.jpg" and as the
    // pristine "ye<n>W.jpg".
    ASSERT_TRUE(ExtractPages(*book, 3, folder, {PageFileName, PristineFileName}, report).ok());

    EXPECT_FALSE(report.damaged());
    // Last page 3 means four stored pages: 0 … 3.
    EXPECT_EQ(report.storedPages, 4);
    for (int n = 0; n <= 3; ++n) {
        EXPECT_EQ(temp.read(QStringLiteral("dzs/ye%1.jpg").arg(n)), pageBytes(n));
        EXPECT_EQ(temp.read(QStringLiteral("dzs/ye%1W.jpg").arg(n)), pageBytes(n));
    }
    // Four pages under two names make eight files; any other file would be a stray.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 8) << "nothing but the eight page files";
}

TEST_F(PageFilesTest, ExtractionReplacesFilesLeftByAnEarlierRun)
{
    // The stale file is longer than the page, so only a file truncated before writing can read
    // back as exactly the page bytes.
    temp.write(QStringLiteral("dzs/ye0.jpg"), "stale and much longer than the stored page");
    auto book = makeBook(temp.file(QStringLiteral("b.gc")), 1);
    ExtractReport report;
    ASSERT_TRUE(ExtractPages(*book, 1, folder, {PageFileName}, report).ok());
    EXPECT_EQ(temp.read(QStringLiteral("dzs/ye0.jpg")), pageBytes(0));
}

TEST_F(PageFilesTest, MissingRowsBecomeBlankPagesAndAreReportedNotCopiedFromTheLastPage)
{
    auto book = makeBook(temp.file(QStringLiteral("b.gc")), 2);
    ExtractReport report;
    // The book claims six pages but holds three.
    ASSERT_TRUE(ExtractPages(*book, 5, folder, {PageFileName}, report).ok());

    EXPECT_TRUE(report.damaged());
    EXPECT_EQ(report.storedPages, 3);
    EXPECT_EQ(report.blankPages, (QList<int>{3, 4, 5}));
    // The message lists the blank pages joined by "、".
    EXPECT_TRUE(report.damageMessage().contains(QStringLiteral("3、4、5")));
    EXPECT_EQ(temp.read(QStringLiteral("dzs/ye2.jpg")), pageBytes(2));
    for (int n = 3; n <= 5; ++n) {
        QImage page;
        // A missing page is written as a real JPEG of the platform page size, not as a copy of
        // page 2.
        ASSERT_TRUE(page.load(folder + PageFileName(n), "JPEG")) << n;
        EXPECT_EQ(page.size(), QSize(kPageWidth, kPageHeight));
        // The pixel at (130, 170) must be almost white, gray 250 or more.
        EXPECT_GE(qGray(page.pixel(130, 170)), 250) << "blank pages are white";
    }
}

TEST_F(PageFilesTest, RowsBeyondTheLastPageAreNotExtracted)
{
    auto book = makeBook(temp.file(QStringLiteral("b.gc")), 4);
    ExtractReport report;
    // Five rows are stored but the last page given is 1, so only pages 0 and 1 are written.
    ASSERT_TRUE(ExtractPages(*book, 1, folder, {PageFileName}, report).ok());
    EXPECT_FALSE(report.damaged());
    EXPECT_FALSE(QFileInfo::exists(folder + PageFileName(2)));
}

TEST_F(PageFilesTest, SavingFromTheFolderStoresThePageFilesInOrder)
{
    auto book = makeBook(temp.file(QStringLiteral("b.gc")), 1);
    for (int n = 0; n <= 4; ++n)
        temp.write(QStringLiteral("dzs/ye%1.jpg").arg(n), pageBytes(n, "edited"));
    // The book held pages 0 and 1; saving five files grows it to pages 0 … 4 in file order.
    ASSERT_TRUE(SavePagesFromFolder(*book, 4, folder).ok());

    qint16 lastPage = -1;
    ASSERT_TRUE(book->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 4);
    const QList<QByteArray> pages = storedPages(*book);
    ASSERT_EQ(pages.size(), 5);
    for (int n = 0; n <= 4; ++n)
        EXPECT_EQ(pages[n], pageBytes(n, "edited"));
}

TEST_F(PageFilesTest, SavingWithAMissingPageFileSaysWhichAndKeepsTheOldBook)
{
    auto book = makeBook(temp.file(QStringLiteral("b.gc")), 2);
    // Page 1's file is missing, so the save fails naming "ye1.jpg" and the book keeps its three
    // old pages.
    temp.write(QStringLiteral("dzs/ye0.jpg"), "x");
    temp.write(QStringLiteral("dzs/ye2.jpg"), "z");
    const Status s = SavePagesFromFolder(*book, 2, folder);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QStringLiteral("ye1.jpg")));
    EXPECT_EQ(storedPages(*book), (QList<QByteArray>{pageBytes(0), pageBytes(1), pageBytes(2)}));
}

} // namespace
