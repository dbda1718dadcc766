/*
 * Tests `PageShuttle` and `WalkPagesAhead` on a book of pages 0 … 40. In folder mode, after
 * `begin` each page is fetched into the work folder, overwritten as a print would, and handed back
 * with `store`. Nothing reaches the book until `commit`, and a shuttle that ends without one
 * leaves the book free and unchanged. In memory mode, `take` and `put` carry a page's picture and
 * words with no folder. `WalkPagesAhead` visits stored pages in order and stops at the first visit
 * that fails.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"
#include "bookstore/pageshuttle.h"
#include "bookstore/workfolder.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

namespace {

class PageShuttleTest : public ::testing::Test {
protected:
    static constexpr int kLastPage = 40;

    // The book is built and closed, then opened again with the default password. The page rows are
    // read once and passed to each shuttle.
    PageShuttleTest()
    {
        makeBook(bookPath, kLastPage).reset();
        QDir().mkpath(folder);
        const Status s = BookFile::open(bookPath, DefaultBookPassword(), book);
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        EXPECT_TRUE(book->readPageRows(rows).ok());
    }

    QByteArray pageFile(int page) const { return temp.read(QStringLiteral("dzs/") + PageFileName(page)); }
    // Overwrites a fetched page's file with bytes tagged "printed", which `expected` tells apart
    // from the stored page.
    void printPage(int page) const { temp.write(QStringLiteral("dzs/") + PageFileName(page), pageBytes(page, "printed")); }

    QList<QByteArray> expected(const QList<int>& printed) const
    {
        QList<QByteArray> pages;
        for (int n = 0; n <= kLastPage; ++n)
            pages.append(printed.contains(n) ? pageBytes(n, "printed") : pageBytes(n));
        return pages;
    }

    TempFolder temp;
    QString bookPath = temp.file(QStringLiteral("book.gc"));
    QString folder = temp.file(QStringLiteral("dzs/"));
    std::unique_ptr<BookFile> book;
    BookFile::PageRows rows;
};

// As a print run uses it: each page fetched, printed over and handed back at once.
TEST_F(PageShuttleTest, PagesFetchedPrintedAndStoredOneByOneAreSavedByTheCommit)
{
    QList<int> printed;
    {
        PageShuttle shuttle(*book, rows, folder);
        ASSERT_TRUE(shuttle.begin().ok());
        for (int page = 3; page <= kLastPage; ++page) {
            const Status fetched = shuttle.fetch(page);
            ASSERT_TRUE(fetched.ok()) << fetched.message().toStdString();
            // Fetching writes the page's stored bytes into its folder file.
            ASSERT_EQ(pageFile(page), pageBytes(page)) << "page " << page;
            printPage(page);
            // `store` returns nothing; whether the page could be stored shows only at `commit`.
            shuttle.store(page);
            printed.append(page);
        }
        const Status committed = shuttle.commit();
        ASSERT_TRUE(committed.ok()) << committed.message().toStdString();
    }
    EXPECT_EQ(storedPages(*book), expected(printed));
    // Fetching began at page 3, so page 2 never got a file.
    EXPECT_FALSE(QFile::exists(folder + PageFileName(2))) << "nothing before the first page asked for";
}

TEST_F(PageShuttleTest, NothingIsStoredWithoutACommit)
{
    {
        PageShuttle shuttle(*book, rows, folder);
        ASSERT_TRUE(shuttle.begin().ok());
        ASSERT_TRUE(shuttle.fetch(5).ok());
        printPage(5);
        shuttle.store(5);
    }
    EXPECT_EQ(storedPages(*book), expected({}));
    // The book is free for the next change.
    PageShuttle again(*book, rows, folder);
    ASSERT_TRUE(again.begin().ok());
    ASSERT_TRUE(again.fetch(6).ok());
    printPage(6);
    again.store(6);
    ASSERT_TRUE(again.commit().ok());
    EXPECT_EQ(storedPages(*book), expected({6}));
}

TEST_F(PageShuttleTest, APageThatCannotBeStoredFailsTheCommitAndStoresNothing)
{
    PageShuttle shuttle(*book, rows, folder);
    ASSERT_TRUE(shuttle.begin().ok());
    for (int page : {1, 2}) {
        ASSERT_TRUE(shuttle.fetch(page).ok());
        printPage(page);
    }
    shuttle.store(1);
    // Page 2's file is gone before it is handed back, so `commit` fails naming it, and page 1,
    // though stored without fault, is not saved either.
    ASSERT_TRUE(QFile::remove(folder + PageFileName(2)));
    shuttle.store(2);
    const Status committed = shuttle.commit();
    EXPECT_FALSE(committed.ok());
    EXPECT_TRUE(committed.message().contains(PageFileName(2))) << committed.message().toStdString();
    EXPECT_EQ(storedPages(*book), expected({}));
}

TEST_F(PageShuttleTest, APagePastTheLastRowCannotBeFetched)
{
    PageShuttle shuttle(*book, rows, folder);
    ASSERT_TRUE(shuttle.begin().ok());
    ASSERT_TRUE(shuttle.fetch(kLastPage).ok());
    // The last row, page 40, can be fetched, but page 41 cannot, and the message names 41.
    const Status s = shuttle.fetch(kLastPage + 1);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QString::number(kLastPage + 1))) << s.message().toStdString();
}

// Carried in memory: each page taken as stored, with its words, and put back; the folder is
// not used.
TEST_F(PageShuttleTest, PagesCarriedInMemoryAreTakenAsStoredAndSavedByTheCommit)
{
    {
        // Page 4's words are committed in a change of their own before the shuttle begins, so
        // `take` must return them.
        ASSERT_TRUE(book->beginPageChanges().ok());
        ASSERT_TRUE(book->replaceTextLayer(4, "[\"words\"]").ok());
        ASSERT_TRUE(book->commitPageChanges().ok());
    }
    QList<int> printed;
    {
        // Without a folder the shuttle carries pages in memory.
        PageShuttle shuttle(*book, rows);
        ASSERT_TRUE(shuttle.begin().ok());
        for (int page = 3; page <= 6; ++page) {
            QByteArray picture, words;
            const Status taken = shuttle.take(page, picture, words);
            ASSERT_TRUE(taken.ok()) << taken.message().toStdString();
            EXPECT_EQ(picture, pageBytes(page)) << "page " << page;
            EXPECT_EQ(words, page == 4 ? QByteArray("[\"words\"]") : QByteArray()) << "page " << page;
            // Page 5 gets new words; the other pages are put back with the words they were taken
            // with.
            shuttle.put(page, pageBytes(page, "printed"), page == 5 ? QByteArray("[\"new\"]") : words);
            printed.append(page);
        }
        ASSERT_TRUE(shuttle.commit().ok());
    }
    EXPECT_EQ(storedPages(*book), expected(printed));
    QByteArray json;
    ASSERT_TRUE(book->readTextLayer(5, json).ok());
    EXPECT_EQ(json, QByteArray("[\"new\"]"));
    EXPECT_TRUE(QDir(folder).isEmpty());
    // No page past the last row.
    PageShuttle again(*book, rows);
    ASSERT_TRUE(again.begin().ok());
    QByteArray picture, words;
    EXPECT_FALSE(again.take(kLastPage + 1, picture, words).ok());
}

// Read ahead on another thread, the pages come to the visits in order, as walkPages gives them,
// and a visit that fails stops the walk with its status.
TEST_F(PageShuttleTest, PagesWalkedAheadAreVisitedInOrderAndAFailedVisitStopsTheWalk)
{
    QList<QByteArray> walked;
    ASSERT_TRUE(WalkPagesAhead(*book, [&](int page, const QByteArray& bytes) {
                    // Page numbers must arrive as 0, 1, 2 …, matching the count of pages seen so
                    // far.
                    EXPECT_EQ(page, walked.size());
                    walked.append(bytes);
                    return Status::Ok();
                }).ok());
    EXPECT_EQ(walked, storedPages(*book));

    int visits = 0;
    const Status stopped = WalkPagesAhead(*book, [&](int page, const QByteArray&) {
        ++visits;
        // The status a visit returns is returned by the walk unchanged.
        return page == 7 ? Status::Error(QStringLiteral("第 7 页写不下。")) : Status::Ok();
    });
    EXPECT_EQ(stopped.message(), QStringLiteral("第 7 页写不下。"));
    // Pages 0 … 7 are visited, 8 in all; nothing after the failing page 7.
    EXPECT_EQ(visits, 8);
    // The book is free again.
    EXPECT_EQ(storedPages(*book).size(), kLastPage + 1);
}

} // namespace
