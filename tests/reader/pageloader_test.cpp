/*
 * Checks PageLoader, which decodes page pictures from a folder of ye*.jpg files in the background.
 * It keeps only the pages around a range and a focus decoded, makes thumbnails on request, and
 * marks files it cannot decode as damaged. Pages the folder lacks are written from a book file
 * when one is given. BookPageFiles is checked on its own: opening a book, reading its rows, and
 * writing single pages or the first pages into the folder.
 */
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "reader/bookpagefiles.h"
#include "reader/pageloader.h"
#include "tests/reader/readerfixture.h"
#include "tests/support/eventually.h"

namespace {

class PageLoading : public ::testing::Test {
protected:
    QString folder() const { return temp.file(QStringLiteral("dzs/")); }
    // Sorted so that checks compare with ascending lists, whatever order the pages were decoded
    // in.
    QList<int> decoded() const
    {
        QList<int> pages = loader.decodedPages();
        std::sort(pages.begin(), pages.end());
        return pages;
    }
    // Counts only the page files, not other files in the folder.
    QStringList pageFiles() const { return QDir(folder()).entryList({QStringLiteral("ye*.jpg")}, QDir::Files); }

    TempFolder temp;
    PageLoader loader;
};

TEST_F(PageLoading, KeepsOnlyThePagesNearDecodedAndDecodesTheNearestFirst)
{
    writeMovieFolder(folder(), 30);
    loader.showFolder(folder(), QString());
    QSignalSpy ready(&loader, &PageLoader::pageReady);
    // Pages 10 to 14 are kept around page 12; page 12 is decoded first, so it is the first one
    // signalled.
    loader.keepNear(10, 14, 12);
    ASSERT_EVENTUALLY_EQ(decoded(), (QList<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(ready.first().first().toInt(), 12);
    EXPECT_EQ(pageOfColour(loader.page(13, false).pixelColor(100, 200)), 3);

    loader.keepNear(20, 22, 20);
    // Checked before any wait: pages outside the new range are dropped at once.
    EXPECT_TRUE(loader.page(12, false).isNull()) << "let go once far";
    ASSERT_EVENTUALLY_EQ(decoded(), (QList<int>{20, 21, 22}));
    // With true, page() decodes on the spot, but the page does not join the kept pages.
    EXPECT_FALSE(loader.page(25, true).isNull()) << "decoded at once when asked so";
    EXPECT_EQ(decoded(), (QList<int>{20, 21, 22})) << "but not kept";
}

TEST_F(PageLoading, MakesSmallCopiesOnlyOfTheThumbnailsAskedFor)
{
    writeMovieFolder(folder(), 30);
    loader.showFolder(folder(), QString());
    QSignalSpy made(&loader, &PageLoader::thumbnailReady);
    // The first ask only queues the work and returns null; the image comes after thumbnailReady.
    EXPECT_TRUE(loader.thumbnail(7, QSize(48, 64)).isNull()) << "queued";
    ASSERT_EVENTUALLY_EQ(made.size(), 1);
    const QImage small = loader.thumbnail(7, QSize(48, 64));
    // The 265 by 347 page is scaled into the 48 by 64 box with its proportions kept.
    EXPECT_EQ(small.size(), QSize(265, 347).scaled(48, 64, Qt::KeepAspectRatio));
    EXPECT_EQ(pageOfColour(small.pixelColor(24, 50)), 7);
    // Making a thumbnail leaves no full page decoded.
    EXPECT_TRUE(loader.decodedPages().isEmpty()) << "no whole page for a thumbnail";
}

TEST_F(PageLoading, AFileThatHoldsNoPictureIsDamagedOnceAndShowsNothing)
{
    writeMovieFolder(folder(), 4);
    // Text in place of a picture, so page 2 cannot be decoded.
    temp.write(QStringLiteral("dzs/ye2.jpg"), "no picture at all");
    loader.showFolder(folder(), QString());
    QSignalSpy damaged(&loader, &PageLoader::pageDamaged);
    loader.keepNear(0, 3, 0);
    // The damaged page still counts among the decoded pages, so the wait ends; it is reported just
    // once.
    ASSERT_EVENTUALLY_EQ(decoded(), (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(loader.isDamaged(2));
    EXPECT_FALSE(loader.isDamaged(1));
    EXPECT_TRUE(loader.page(2, true).isNull());
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_EQ(damaged.first().first().toInt(), 2);
}

TEST_F(PageLoading, PagesTheFolderLacksAreWrittenFromTheBookAsTheyAreNeeded)
{
    // The folder name is not ASCII, so book paths with such characters are covered.
    const QString book = temp.file(QStringLiteral("书/book.gc"));
    makeTestBook(book, 49);
    QDir().mkpath(folder());
    // The second argument is the book to write missing pages from; the earlier tests pass none.
    loader.showFolder(folder(), book);
    loader.keepNear(30, 33, 30);
    ASSERT_EVENTUALLY_EQ(decoded(), (QList<int>{30, 31, 32, 33}));
    // Only the four kept pages are written, not all of the book's pages.
    EXPECT_EQ(pageFiles().size(), 4);
    EXPECT_EQ(fileBytes(folder() + PageFileName(31)), pageJpeg(31)) << "the stored bytes";

    // Another book shown from the same folder: nothing more is written from the first.
    loader.writeFrom(QString());
    // With no book to write from, page 40 stays missing and is marked damaged.
    loader.keepNear(40, 41, 40);
    ASSERT_EVENTUALLY_TRUE(loader.isDamaged(40));
    EXPECT_FALSE(QFileInfo::exists(folder() + PageFileName(40)));
}

// Four stored pages and a last page of 5.
TEST(BookPageFiles, WritesOnePageAtATimeAndPagesWithoutARowBlank)
{
    TempFolder temp;
    const QString book = temp.file(QStringLiteral("书/book.gc"));
    makeTestBook(book, 3);
    {
        std::unique_ptr<BookFile> file;
        ASSERT_TRUE(BookFile::open(book, DefaultBookPassword(), file).ok());
        // The last page is set past the stored rows, so pages 4 and 5 have no row.
        ASSERT_TRUE(file->writeLastPage(5).ok());
    }
    const QString folder = temp.file(QStringLiteral("dzs/"));
    QDir().mkpath(folder);
    std::unique_ptr<BookPageFiles> pages;
    ASSERT_TRUE(BookPageFiles::open(book, folder, pages).ok());
    EXPECT_EQ(pages->lastPage(), 5);
    // Opening only reads the book; files appear only on write.
    EXPECT_TRUE(QDir(folder).isEmpty()) << "nothing written by opening";
    ExtractReport report;
    ASSERT_TRUE(pages->readRows(report).ok());
    EXPECT_EQ(report.storedPages, 4);
    EXPECT_EQ(report.blankPages, (QList<int>{4, 5}));

    // Writing one page adds exactly that one file.
    ASSERT_TRUE(pages->write(2).ok());
    EXPECT_EQ(fileBytes(folder + PageFileName(2)), pageJpeg(2));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    ASSERT_TRUE(pages->write(5).ok());
    // A page without a stored row is written as the blank picture.
    EXPECT_EQ(fileBytes(folder + PageFileName(5)), BlankPageJpeg());
    temp.write(QStringLiteral("dzs/ye1.jpg"), "already here");
    // A file already in the folder is not overwritten.
    ASSERT_TRUE(pages->write(1).ok());
    EXPECT_EQ(fileBytes(folder + PageFileName(1)), QByteArray("already here")) << "a page there is left alone";

    // The first pages in one walk: past the stored rows they are blank too.
    std::unique_ptr<BookPageFiles> again;
    ASSERT_TRUE(BookPageFiles::open(book, folder, again).ok());
    // Ten pages are asked for, but writing stops at the last page, 5, so pages 0 to 5 make six
    // files.
    ASSERT_TRUE(again->writeFirst(10).ok());
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("ye*.jpg")}, QDir::Files).size(), 6);
    EXPECT_EQ(fileBytes(folder + PageFileName(0)), pageJpeg(0));
    EXPECT_EQ(fileBytes(folder + PageFileName(4)), BlankPageJpeg());
    EXPECT_EQ(fileBytes(folder + PageFileName(1)), QByteArray("already here"));
    // Every file in the folder is a page file, so no other file is left in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 6) << "nothing left aside";

    // 4096 bytes of one letter are not a book, so opening fails and leaves the pointer empty.
    temp.write(QStringLiteral("foreign.gc"), QByteArray(4096, 'x'));
    std::unique_ptr<BookPageFiles> none;
    EXPECT_FALSE(BookPageFiles::open(temp.file(QStringLiteral("foreign.gc")), folder, none).ok());
    EXPECT_FALSE(none);
}

} // namespace
