// Saving only the pages that changed: rows replaced, added and deleted in place.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bookstore/bookpassword.h"
#include "bookstore/pagefiles.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempfolder.h"

namespace {

// A book of pages 0 … lastPage tagged "old", its work folder, and what the book file held
// before a save, to tell what the save changed.
class ChangedPageSave {
public:
    // `book` is set from `path` in the initialiser list. This works only because `temp` and `path`
    // are declared before `book`, so the member order must stay. The rows, pages and bytes taken
    // here are the state every later check compares with.
    explicit ChangedPageSave(int lastPage) : book(makeBook(path, lastPage))
    {
        QDir().mkpath(folder);
        EXPECT_TRUE(book->readPageRows(rowsBefore).ok());
        pagesBefore = storedPages(*book);
        // An old time, so that a save that touches the file shows even within the same second.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        // Setting the time needs the file open for writing. The bytes are read only after this, so
        // the snapshot and the time describe the same file.
        EXPECT_TRUE(file.setFileTime(kOldTime, QFileDevice::FileModificationTime));
        file.close();
        bytesBefore = temp.read(QStringLiteral("书.gc"));
    }

    // Writes "ye<n>.jpg" for each page, tagged "new".
    void editPages(const QList<int>& pages) const
    {
        // Each edited page gets the same page bytes tagged "new", so a stored page shows whether
        // it came from the folder or was kept.
        for (int page : pages)
            temp.write(QStringLiteral("dzs/ye%1.jpg").arg(page), pageBytes(page, "new"));
    }

    std::unique_ptr<BookFile> reopen() const
    {
        std::unique_ptr<BookFile> again;
        const Status s = BookFile::open(path, DefaultBookPassword(), again);
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        return again;
    }

    qint16 storedLastPage(const BookFile& file) const
    {
        qint16 lastPage = -1;
        EXPECT_TRUE(file.readLastPage(lastPage).ok());
        return lastPage;
    }

    bool fileUntouched() const
    {
        // Both must hold. A save that rewrote the same bytes would still change the modification
        // time and count as touching the file.
        return temp.read(QStringLiteral("书.gc")) == bytesBefore &&
               QFileInfo(path).lastModified() == kOldTime;
    }

    // The book holds what it held before, read now and after reopening, with no journal left.
    void expectOldBook() const
    {
        EXPECT_EQ(storedPages(*book), pagesBefore);
        // The stored last page is one less than the page count, e.g. 5 pages give 4.
        EXPECT_EQ(storedLastPage(*book), pagesBefore.size() - 1);
        // A journal file left beside the book would mean the save was not finished or rolled back.
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
        auto again = reopen();
        ASSERT_TRUE(again);
        EXPECT_EQ(storedPages(*again), pagesBefore);
        EXPECT_EQ(storedLastPage(*again), pagesBefore.size() - 1);
    }

    // A fixed moment long past, compared exactly by `fileUntouched`.
    static inline const QDateTime kOldTime = QDateTime::fromSecsSinceEpoch(1577836800);

    TempFolder temp;
    QString path = temp.file(QStringLiteral("书.gc"));
    QString folder = temp.file(QStringLiteral("dzs/"));
    std::unique_ptr<BookFile> book;
    // Row ids of pages 0 … lastPage before any save, used to check that kept pages stay in their
    // rows.
    BookFile::PageRows rowsBefore;
    QList<QByteArray> pagesBefore;
    QByteArray bytesBefore;
};

TEST(PageChanges, OnlyTheChangedAddedAndDroppedPagesAreWritten)
{
    const struct {
        const char* name;
        int storedLastPage;
        int lastPage;
        QList<int> changed;
    } cases[] = {
        {"one page of five changed", 4, 4, {2}},
        {"grown from 3 to 6 pages", 2, 5, {3, 4, 5}},
        {"shrunk from 6 to 2 pages", 5, 1, {}},
        {"grown with an old page changed, listed unsorted and twice", 2, 4, {4, 1, 3, 4}},
        {"a changed page and the one after it dropped", 3, 2, {0}},
        {"nothing changed", 3, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedPageSave save(c.storedLastPage);
        save.editPages(c.changed);

        const Status s = SaveChangedPagesFromFolder(*save.book, qint16(c.lastPage), c.changed, save.folder);
        ASSERT_TRUE(s.ok()) << s.message().toStdString();

        QList<QByteArray> expected;
        for (int n = 0; n <= c.lastPage; ++n)
            expected.append(c.changed.contains(n) ? pageBytes(n, "new") : pageBytes(n));
        EXPECT_EQ(storedPages(*save.book), expected);
        EXPECT_EQ(save.storedLastPage(*save.book), c.lastPage);
        auto again = save.reopen();
        ASSERT_TRUE(again);
        EXPECT_EQ(storedPages(*again), expected);
        EXPECT_EQ(save.storedLastPage(*again), c.lastPage);
        QString lock;
        ASSERT_TRUE(again->readEditLock(lock).ok());
        EXPECT_EQ(lock, QStringLiteral("9999"));

        // Kept pages stay in their rows; new pages follow them.
        BookFile::PageRows rows;
        ASSERT_TRUE(again->readPageRows(rows).ok());
        ASSERT_EQ(rows.size(), c.lastPage + 1);
        // Pages present both before and after keep their row, e.g. stored last 5 and new last 1
        // give kept = min(5, 1) + 1 = 2 rows.
        const int kept = std::min(c.storedLastPage, c.lastPage) + 1;
        EXPECT_EQ(rows.mid(0, kept), save.rowsBefore.mid(0, kept));
        for (int n = kept; n <= c.lastPage; ++n)
            EXPECT_GT(rows[n], rows[n - 1]) << "page " << n;

        // Only a save with no changed page and the same last page may leave the file untouched;
        // every other case must have written it.
        const bool nothingToDo = c.changed.isEmpty() && c.lastPage == c.storedLastPage;
        EXPECT_EQ(save.fileUntouched(), nothingToDo);
        EXPECT_FALSE(QFileInfo::exists(save.path + QStringLiteral("-journal")));
    }
}

TEST(PageChanges, RowsStoredPastTheLastPageAreDroppedThoughYs1AlreadySaysSo)
{
    ChangedPageSave save(4);
    // The stored last page already says 2 while rows for pages 3 and 4 remain. The save still has
    // work to do: drop those rows and keep pages 0 … 2.
    ASSERT_TRUE(save.book->writeLastPage(2).ok());
    ASSERT_TRUE(SaveChangedPagesFromFolder(*save.book, 2, {}, save.folder).ok());
    EXPECT_EQ(storedPages(*save.book), save.pagesBefore.mid(0, 3));
    EXPECT_EQ(save.storedLastPage(*save.book), 2);
}

TEST(PageChanges, ASaveThatCannotBeDoneSaysWhyAndLeavesTheBookAsItWas)
{
    const struct {
        const char* name;
        int storedLastPage;
        int lastPage;
        QList<int> changed;
        QList<int> edited;  // the page files written; the others are missing
        QString reason;     // a part of the message
    } cases[] = {
        {"a changed page's file is missing", 4, 4, {1, 3}, {1}, QStringLiteral("ye3.jpg")},
        {"a new page's file is missing", 2, 4, {3, 4}, {3}, QStringLiteral("ye4.jpg")},
        {"a new page is not listed", 2, 4, {3}, {3}, QStringLiteral("第 4 页")},
        {"a page past the last page", 4, 4, {5}, {5}, QStringLiteral("第 5 页")},
        {"a page before the first", 4, 4, {-1}, {}, QStringLiteral("第 -1 页")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedPageSave save(c.storedLastPage);
        save.editPages(c.edited);

        const Status s = SaveChangedPagesFromFolder(*save.book, qint16(c.lastPage), c.changed, save.folder);
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.message().contains(c.reason)) << s.message().toStdString();
        save.expectOldBook();
    }
}

TEST(PageChanges, ANegativeLastPageIsRefused)
{
    ChangedPageSave save(2);
    // A last page of -1 is refused before the file is written, and the message shows the value.
    const Status s = SaveChangedPagesFromFolder(*save.book, -1, {}, save.folder);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QStringLiteral("-1"))) << s.message().toStdString();
    EXPECT_TRUE(save.fileUntouched());
}

TEST(PageChanges, AReadOnlyBookIsRefusedUnlessThereIsNothingToWrite)
{
    ChangedPageSave save(2);
    // Only the owner and group may read. A process that can still write, such as root, makes the
    // check meaningless, hence the skip.
    ASSERT_TRUE(QFile::setPermissions(save.path, QFile::ReadOwner | QFile::ReadGroup));
    if (QFileInfo(save.path).isWritable())
        GTEST_SKIP() << "running as root: a read-only file is still writable";
    save.editPages({1, 3});

    const Status s = SaveChangedPagesFromFolder(*save.book, 3, {1, 3}, save.folder);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QStringLiteral("只读"))) << s.message().toStdString();
    save.expectOldBook();
    // With the last page unchanged at 2 and nothing listed, there is nothing to write, so even a
    // read-only book takes the save without being touched.
    EXPECT_TRUE(SaveChangedPagesFromFolder(*save.book, 2, {}, save.folder).ok());
    EXPECT_TRUE(save.fileUntouched());
}

QByteArray bigPage(int page)
{
    // Many 1 KiB database pages each, so that the changes spill out of the page cache.
    return pageBytes(page, "big") + QByteArray(150 * 1024, 'b');
}

TEST(PageChanges, PagesTheDiskCannotHoldFailTheSaveAndLeaveTheOldBook)
{
    ChangedPageSave save(3);
    Status s = Status::Ok();
    {
        // The size limit holds only within this scope, allowing 4096 bytes more than the book has.
        // Four pages of over 150 KiB each cannot fit, and the limit is gone again before the
        // checks reopen the book.
        FileSizeLimit full(QFileInfo(save.path).size() + 4096);
        s = save.book->savePageChanges(6, {1, 4, 5, 6}, [](int page, QByteArray& bytes) {
            bytes = bigPage(page);
            return Status::Ok();
        });
    }
    EXPECT_FALSE(s.ok());
    // The failure names the book file that could not grow.
    EXPECT_TRUE(s.message().contains(save.path)) << s.message().toStdString();
    save.expectOldBook();
}

TEST(PageChanges, AProcessKilledDuringTheSaveLeavesTheOldBook)
{
    ChangedPageSave save(2);
    // The parent closes its book before `fork`, so the child opens its own and the parent reopens
    // only after the child is gone.
    save.book.reset();
    const int lastPage = 30;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Dies when asked for the last page: by then megabytes of new pages and the changed
        // page 0 have spilled into the file, uncommitted.
        std::unique_ptr<BookFile> book;
        // The child saves page 0 and pages 3 … 30, each about 150 KiB, and the callback is asked
        // for each page's bytes.
        BookFile::open(save.path, DefaultBookPassword(), book);
        QList<int> changed = {0};
        for (int page = 3; page <= lastPage; ++page)
            changed.append(page);
        book->savePageChanges(lastPage, changed, [&](int page, QByteArray& bytes) {
            if (page == lastPage)
                _exit(QFileInfo(save.path).size() > 1024 * 1024 ? 0 : 1);
            bytes = bigPage(page);
            return Status::Ok();
        });
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Only exit code 0 makes the test meaningful: uncommitted changes were in the file when the
    // process died.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the changes should have reached the file";

    // Reopening after the crash must show the old pages and last page, with no journal left over.
    save.book = save.reopen();
    ASSERT_TRUE(save.book);
    save.expectOldBook();
}

} // namespace
