/*
 * Checks BookFile, a password-protected SQLite book of numbered pages plus single-row fields for
 * the last page, edit lock, program and movie, by making books through the fixtures and reading
 * them back. Some tests edit the database behind the book's back with execOnBookFile or raw file
 * bytes, then reopen it to see how damage, stray rows, missing tables and foreign files are
 * handled. Saves are checked for replacing every page as one step, keeping all other tables, file
 * permissions and links, and leaving the old book whole when a callback fails, the disk fills or
 * the process dies. Single-page changes are checked through row lists, begin, replace, commit and
 * rollback.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bookstore/bookpassword.h"
#include "bookstore/codepage.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempfolder.h"

namespace {

class BookFileTest : public ::testing::Test {
protected:
    // Declared before path, because members are built in declaration order and path's initializer
    // asks temp for a file name.
    TempFolder temp;
    QString path = temp.file(QStringLiteral("书.gc"));

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void; on failure the returned pointer is null, so callers must check it or stop
    // the test.
    std::unique_ptr<BookFile> reopen(const QString& password = DefaultBookPassword())
    {
        std::unique_ptr<BookFile> book;
        const Status s = BookFile::open(path, password, book);
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        return book;
    }
};

TEST_F(BookFileTest, StoresEveryFieldAndReadsItBackAfterReopening)
{
    // Reset at once so the fixture's handle is closed and the book is read through a fresh open,
    // not through state the writing handle still holds.
    makeBook(path, 3).reset();
    auto book = reopen();
    ASSERT_TRUE(book);

    qint16 lastPage = -1;
    QString lock;
    QByteArray program, movie;
    ASSERT_TRUE(book->readLastPage(lastPage).ok());
    ASSERT_TRUE(book->readEditLock(lock).ok());
    ASSERT_TRUE(book->readProgram(program).ok());
    ASSERT_TRUE(book->readMovie(movie).ok());
    // These values come from makeBook as seen here: last page 3, lock "9999", program "PROGRAM",
    // movie "FWS-movie".
    EXPECT_EQ(lastPage, 3);
    EXPECT_EQ(lock, QStringLiteral("9999"));
    EXPECT_EQ(program, QByteArray("PROGRAM"));
    EXPECT_EQ(movie, QByteArray("FWS-movie"));
}

TEST_F(BookFileTest, PageWalkYieldsThePagesInTheOrderTheyWereSaved)
{
    auto book = makeBook(path, 9);
    const QList<QByteArray> pages = storedPages(*book);
    // makeBook(path, 9) numbers pages 0 through 9, so there are ten.
    ASSERT_EQ(pages.size(), 10);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(pages[n], pageBytes(n)) << "page " << n;
}

// The sizes come from the rows without their bytes, and are the sizes the bytes have: a value
// stored as text (an odd book) counts its bytes, not its characters; a missing value counts 0.
TEST_F(BookFileTest, StoredSizesAreTheSizesOfTheStoredBytes)
{
    makeBook(path, 4).reset();
    // OFFSET 2 picks the third stored row, page 2, and gives it a text value; the movie is set to
    // NULL to check that a missing value counts 0.
    execOnBookFile(path, "UPDATE tupian SET tp = '第二页的字' WHERE rowid = (SELECT rowid FROM tupian LIMIT 1 OFFSET 2);"
                         "UPDATE swf SET swf = NULL");
    auto book = reopen();
    ASSERT_TRUE(book);

    BookFile::StoredSizes sizes;
    ASSERT_TRUE(book->readStoredSizes(sizes).ok());
    QByteArray program;
    ASSERT_TRUE(book->readProgram(program).ok());
    EXPECT_EQ(sizes.programBytes, program.size());
    EXPECT_EQ(sizes.movieBytes, 0);
    QList<qint64> pageSizes;
    for (const QByteArray& page : storedPages(*book))
        pageSizes.append(page.size());
    EXPECT_EQ(sizes.pageBytes, pageSizes);
    // The five characters take 15 bytes in UTF-8, so the size must be 15, not 5.
    EXPECT_EQ(sizes.pageBytes.value(2), QByteArray("第二页的字").size());
}

TEST_F(BookFileTest, BookWithLastPageZeroHoldsExactlyOnePage)
{
    auto book = makeBook(path, 0);
    qint16 lastPage = -1;
    ASSERT_TRUE(book->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 0);
    EXPECT_EQ(storedPages(*book), QList<QByteArray>{pageBytes(0)});
}

TEST_F(BookFileTest, SavingReplacesAllPagesAndTwiceGivesTheSameRows)
{
    auto book = makeBook(path, 7);
    for (int round = 0; round < 2; ++round) {
        // savePages(2, ...) asks the callback for pages 0, 1 and 2, so seven old pages become
        // three new ones; the second round checks that saving again gives the same rows.
        ASSERT_TRUE(book->savePages(2, [](int page, QByteArray& bytes) {
                             bytes = pageBytes(page, "new");
                             return Status::Ok();
                         }).ok());
        EXPECT_EQ(storedPages(*book),
                  (QList<QByteArray>{pageBytes(0, "new"), pageBytes(1, "new"), pageBytes(2, "new")}));
    }
    qint16 lastPage = -1;
    ASSERT_TRUE(book->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 2);
}

TEST_F(BookFileTest, EditLockValuesReadBackAsStored)
{
    auto book = makeBook(path, 1);
    // The empty code, the non-digit code and the one with a trailing space check that the lock is
    // stored as given, with no trimming or checking.
    for (const QString& code : {QStringLiteral("1111"), QStringLiteral("9999"), QString(),
                                QStringLiteral("任何"), QStringLiteral("1111 ")}) {
        ASSERT_TRUE(book->writeEditLock(code).ok());
        // Starting from "unset" shows that readEditLock really overwrote the value.
        QString read = QStringLiteral("unset");
        ASSERT_TRUE(book->readEditLock(read).ok());
        EXPECT_EQ(read, code);
    }
    execOnBookFile(path, "UPDATE bianji SET bianji = NULL");
    QString read = QStringLiteral("unset");
    ASSERT_TRUE(reopen()->readEditLock(read).ok());
    EXPECT_EQ(read, QString()) << "a NULL lock reads as empty, which allows editing";
}

TEST_F(BookFileTest, OnlyTheFirstRowOfASingleRowTableIsReadAndWritten)
{
    makeBook(path, 1).reset();
    // A second yeshu row with 77 must not be seen: if reads and writes used different rows, the
    // read would not give back 5.
    execOnBookFile(path, "INSERT INTO yeshu (ys1) VALUES (77)");
    auto book = reopen();
    ASSERT_TRUE(book->writeLastPage(5).ok());
    qint16 lastPage = -1;
    ASSERT_TRUE(book->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 5);
}

TEST_F(BookFileTest, MissingPageTableIsCreatedBySaving)
{
    makeBook(path, 1).reset();
    execOnBookFile(path, "DROP TABLE tupian");
    auto book = reopen();
    // With the page table gone, walking the pages fails rather than yielding nothing.
    ASSERT_FALSE(book->walkPages([](int, const QByteArray&) { return Status::Ok(); }).ok());

    ASSERT_TRUE(book->savePages(1, [](int page, QByteArray& bytes) {
                         bytes = pageBytes(page, "new");
                         return Status::Ok();
                     }).ok());
    EXPECT_EQ(storedPages(*reopen()), (QList<QByteArray>{pageBytes(0, "new"), pageBytes(1, "new")}));
}

TEST_F(BookFileTest, LastPageOutsideItsRangeOrNotAWholeNumberIsReportedAsDamage)
{
    makeBook(path, 1).reset();
    // -1 is below the range and 40000 above the qint16 maximum of 32767; text, a blob, a real
    // number, NULL and an empty table are all rejected as well.
    for (const char* sql : {"UPDATE yeshu SET ys1 = -1", "UPDATE yeshu SET ys1 = 40000",
                            "UPDATE yeshu SET ys1 = 'abc'", "UPDATE yeshu SET ys1 = X'05'",
                            "UPDATE yeshu SET ys1 = 2.5", "UPDATE yeshu SET ys1 = NULL",
                            "DELETE FROM yeshu"}) {
        execOnBookFile(path, sql);
        qint16 lastPage = 0;
        // Each case reopens the book because the file was changed by another connection.
        const Status s = reopen()->readLastPage(lastPage);
        EXPECT_FALSE(s.ok()) << sql;
        EXPECT_TRUE(s.message().contains(QStringLiteral("已损坏"))) << sql;
    }
}

TEST_F(BookFileTest, FailedSaveLeavesTheOldBookWhole)
{
    auto book = makeBook(path, 5);
    // Pages 0 to 3 are built before the callback fails at page 4; the callback's message must come
    // back unchanged.
    const Status s = book->savePages(8, [](int page, QByteArray& bytes) {
        if (page == 4)
            return Status::Error(QStringLiteral("page 4 unreadable"));
        bytes = pageBytes(page, "new");
        return Status::Ok();
    });
    EXPECT_EQ(s.message(), QStringLiteral("page 4 unreadable"));

    auto again = reopen();
    qint16 lastPage = -1;
    ASSERT_TRUE(again->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 5);
    const QList<QByteArray> pages = storedPages(*again);
    ASSERT_EQ(pages.size(), 6);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(pages[n], pageBytes(n));
}

TEST_F(BookFileTest, ProcessKilledHalfWayThroughASaveLeavesTheOldBookWhole)
{
    makeBook(path, 5).reset();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child dies with three new pages written and no chance to clean up.
        std::unique_ptr<BookFile> book;
        BookFile::open(path, DefaultBookPassword(), book);
        // Reaching page 3 ends the child with code 0 after pages 0 to 2 were built; code 1 means
        // the save returned without reaching page 3.
        book->savePages(8, [](int page, QByteArray& bytes) {
            if (page == 3)
                _exit(0);
            bytes = pageBytes(page, "new");
            return Status::Ok();
        });
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Without this check, a save that never got to page 3 would make the rest of the test prove
    // nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save should have been cut off";

    auto book = reopen();
    qint16 lastPage = -1;
    ASSERT_TRUE(book->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 5);
    const QList<QByteArray> pages = storedPages(*book);
    ASSERT_EQ(pages.size(), 6);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(pages[n], pageBytes(n));
}

TEST_F(BookFileTest, SavingCarriesOverEverythingButThePages)
{
    makeBook(path, 2).reset();
    // A quoted table name with a space, text, blob and NULL values and an index check that the
    // save carries every other object over as it was.
    execOnBookFile(path, "CREATE TABLE \"my notes\" (id INTEGER, note TEXT, data BLOB);"
                         "INSERT INTO \"my notes\" VALUES (1, '第一', x'00FF'), (2, NULL, NULL);"
                         "CREATE INDEX notes_by_id ON \"my notes\" (id);");
    auto book = reopen();
    ASSERT_TRUE(book->writeEditLock(QStringLiteral("1111")).ok());
    ASSERT_TRUE(book->savePages(0, [](int page, QByteArray& bytes) {
                         bytes = pageBytes(page, "new");
                         return Status::Ok();
                     }).ok());

    auto saved = reopen();
    QString lock;
    QByteArray program, movie;
    ASSERT_TRUE(saved->readEditLock(lock).ok());
    ASSERT_TRUE(saved->readProgram(program).ok());
    ASSERT_TRUE(saved->readMovie(movie).ok());
    EXPECT_EQ(lock, QStringLiteral("1111"));
    EXPECT_EQ(program, QByteArray("PROGRAM"));
    EXPECT_EQ(movie, QByteArray("FWS-movie"));
    EXPECT_EQ(storedPages(*saved), QList<QByteArray>{pageBytes(0, "new")});
    // Closed before queryBookFile so the check reads the file through its own connection alone.
    saved.reset();
    EXPECT_EQ(queryBookFile(path, "SELECT count(*) FROM \"my notes\" WHERE (id = 1 AND note = '第一' "
                                  "AND data = x'00FF') OR (id = 2 AND note IS NULL AND data IS NULL)"),
              QStringLiteral("2"));
    EXPECT_EQ(queryBookFile(path, "SELECT count(*) FROM sqlite_master WHERE name = 'notes_by_id'"),
              QStringLiteral("1"));
}

// A save that fails on a damaged part of the old book names the book, what could not be read
// and the database's reason, and leaves the book as it was.
TEST_F(BookFileTest, SavingADamagedBookSaysWhatFailedAndWhy)
{
    makeBook(path, 2).reset();
    // The root page of table cheng is found so that only that table's bytes get damaged.
    const int programPage = queryBookFile(path, "SELECT rootpage FROM sqlite_master WHERE name = 'cheng'").toInt();
    ASSERT_GT(programPage, 1);
    QByteArray damaged = temp.read(QStringLiteral("书.gc"));
    // Database pages are 1024 bytes and numbered from 1, so root page p starts at byte (p - 1) *
    // 1024; for p = 3 that is bytes 2048 to 3071, overwritten with 'Z'.
    damaged.replace((programPage - 1) * 1024, 1024, QByteArray(1024, 'Z'));
    temp.write(QStringLiteral("书.gc"), damaged);
    auto book = reopen();
    ASSERT_TRUE(book);

    const Status s = book->savePages(0, [](int page, QByteArray& bytes) {
        bytes = pageBytes(page, "new");
        return Status::Ok();
    });
    // The message names the book's path, the table that could not be read and SQLite's own error
    // text.
    EXPECT_EQ(s.message(), QStringLiteral("不能保存书本文件“%1”：读不出表“cheng”（database disk image is malformed）").arg(path));
    EXPECT_EQ(temp.read(QStringLiteral("书.gc")), damaged);
    // The page table was not damaged, so the open book still reads its three old pages.
    EXPECT_EQ(storedPages(*book), (QList<QByteArray>{pageBytes(0), pageBytes(1), pageBytes(2)}));
}

TEST_F(BookFileTest, SavingKeepsPermissionsAndLinksAndLeavesNoCopyBehind)
{
    makeBook(path, 1).reset();
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    const QString link = temp.file(QStringLiteral("link.gc"));
    ASSERT_TRUE(QFile::link(path, link));

    std::unique_ptr<BookFile> book;
    // Opened through the link, so a save has to write through it without replacing the link with a
    // plain file.
    ASSERT_TRUE(BookFile::open(link, DefaultBookPassword(), book).ok());
    for (bool fail : {true, false}) {
        // The first round fails at page 1 and the second succeeds; after each, the folder must
        // hold only the two files.
        book->savePages(1, [&](int page, QByteArray& bytes) {
            bytes = pageBytes(page, "new");
            return fail && page == 1 ? Status::Error(QStringLiteral("stop")) : Status::Ok();
        });
        // QDir::Hidden also counts dot-files, so a hidden temporary copy left behind would be
        // seen.
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
            << "only the book and its link, no copy left " << (fail ? "after a failure" : "after a save");
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // 0x7077 keeps the owner, group and other bits and drops Qt's user bits (0x0700), which follow
    // the current user rather than the file.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, permissions) << "owner, group and other bits";
    EXPECT_EQ(storedPages(*reopen()), (QList<QByteArray>{pageBytes(0, "new"), pageBytes(1, "new")}));
    EXPECT_EQ(storedPages(*book), (QList<QByteArray>{pageBytes(0, "new"), pageBytes(1, "new")}))
        << "the open book reads the saved pages";
}

TEST_F(BookFileTest, ReadOnlyBookIsNotSaved)
{
    makeBook(path, 1).reset();
    // Opened before the permissions are lowered, so it is the save that must notice the file
    // cannot be written.
    auto book = reopen();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    // Root can write a file even without write bits, so the check could not fail there.
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "running as root: a read-only file is still writable";
    const Status s = book->savePages(1, [](int page, QByteArray& bytes) {
        bytes = pageBytes(page, "new");
        return Status::Ok();
    });
    EXPECT_TRUE(s.message().contains(QStringLiteral("只读")));
    EXPECT_EQ(storedPages(*book), (QList<QByteArray>{pageBytes(0), pageBytes(1)}));
}

TEST_F(BookFileTest, ForeignFilesAndWrongKeysAreRefusedAndLeftUntouched)
{
    makeBook(path, 1).reset();
    temp.write(QStringLiteral("text.gc"), "just some text, not a book");
    temp.write(QStringLiteral("empty.gc"), "");

    struct Case {
        QString file;
        QString password;
    } cases[] = {{path, QStringLiteral("another key")},
                 {temp.file(QStringLiteral("text.gc")), DefaultBookPassword()},
                 {temp.file(QStringLiteral("empty.gc")), DefaultBookPassword()}};
    for (const Case& c : cases) {
        QFile file(c.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The bytes are kept so the test can show that a refused open changes nothing.
        const QByteArray before = file.readAll();
        file.close();

        std::unique_ptr<BookFile> book;
        const Status s = BookFile::open(c.file, c.password, book);
        EXPECT_FALSE(s.ok()) << c.file.toStdString();
        EXPECT_FALSE(book);
        EXPECT_TRUE(s.message().contains(c.file));
        // The wrong key must not show up in the message, even though the path does.
        EXPECT_FALSE(s.message().contains(c.password)) << "the key is never shown";

        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << c.file.toStdString();
    }
}

// What is wrong with a file that does not open is told apart: text or a database without a key
// is no book at all, a book cut short is damaged, and only encrypted bytes the key cannot read
// may be a book with another key.
TEST_F(BookFileTest, AFileThatDoesNotOpenSaysWhatItIs)
{
    makeBook(path, 3).reset();
    const QByteArray whole = temp.read(QStringLiteral("书.gc"));
    temp.write(QStringLiteral("text.gc"), "just some text, not a book\n");
    // 3000 code-page-encoded characters with CR, LF and tab make text long enough to pass a size
    // check and still not be a book.
    temp.write(QStringLiteral("gbk.gc"), EncodeText(QString(3000, QChar(0x4e66)) + QStringLiteral("\r\n\tend")));
    temp.write(QStringLiteral("cut.gc"), whole.left(1500));
    temp.write(QStringLiteral("stub.gc"), whole.left(100));
    temp.write(QStringLiteral("empty.gc"), "");
    sqlite3* plain = nullptr;
    // plain.gc is an SQLite database with no key, which must count as no book, not as a wrong key.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(temp.file(QStringLiteral("plain.gc"))).constData(), &plain), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(plain, "CREATE TABLE tupian (tp BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(plain);
    std::unique_ptr<BookFile> other;
    ASSERT_TRUE(BookFile::create(temp.file(QStringLiteral("tables.gc")), DefaultBookPassword(), other).ok());
    other.reset();
    // tables.gc opens with the right key but, with all five book tables dropped, is still no book.
    execOnBookFile(temp.file(QStringLiteral("tables.gc")),
                   "DROP TABLE tupian; DROP TABLE yeshu; DROP TABLE bianji;"
                   " DROP TABLE cheng; DROP TABLE swf; CREATE TABLE notes (n TEXT)");

    const QString noBook = QStringLiteral("打不开书本文件“%1”：它不是书本文件。");
    const QString cutShort = QStringLiteral("书本文件“%1”已损坏：文件不完整（%2 字节）。");
    const struct {
        const char* name;
        QString password;
        QString message;
    } cases[] = {{"text.gc", DefaultBookPassword(), noBook},
                 {"gbk.gc", DefaultBookPassword(), noBook},
                 {"plain.gc", DefaultBookPassword(), noBook},
                 {"tables.gc", DefaultBookPassword(), noBook},
                 {"cut.gc", DefaultBookPassword(), cutShort.arg(QStringLiteral("%1"), QStringLiteral("1500"))},
                 {"stub.gc", DefaultBookPassword(), cutShort.arg(QStringLiteral("%1"), QStringLiteral("100"))},
                 {"empty.gc", DefaultBookPassword(), QStringLiteral("打不开书本文件“%1”：它是空文件。")},
                 {"书.gc", QStringLiteral("another key"), QStringLiteral("打不开书本文件“%1”：它不是书本文件，或书本密码不对。")}};
    for (const auto& c : cases) {
        const QString file = temp.file(QString::fromUtf8(c.name));
        std::unique_ptr<BookFile> book;
        EXPECT_EQ(BookFile::open(file, c.password, book).message(), c.message.arg(file)) << c.name;
    }
}

TEST_F(BookFileTest, MissingFileIsNotCreatedByOpening)
{
    std::unique_ptr<BookFile> book;
    const Status s = BookFile::open(path, DefaultBookPassword(), book);
    EXPECT_FALSE(s.ok());
    // A failed open must not leave an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(BookFileTest, CreatingOverAnExistingFileIsRefused)
{
    temp.write(QStringLiteral("书.gc"), "mine");
    std::unique_ptr<BookFile> book;
    EXPECT_FALSE(BookFile::create(path, DefaultBookPassword(), book).ok());
    // The file's own bytes, "mine", must survive the refused create.
    EXPECT_EQ(temp.read(QStringLiteral("书.gc")), QByteArray("mine"));
}


// Single pages by row.

QByteArray bigPage(int page, char fill)
{
    // Many 1 KiB database pages each, so that a change spills out of the page cache.
    return pageBytes(page, "big") + QByteArray(150 * 1024, fill);
}

QList<QByteArray> replacedPages(int lastPage, const QList<int>& replaced, const QByteArray& tag)
{
    // Builds the expected pages 0 to lastPage, with the tagged bytes only at the indices in
    // replaced; an empty list gives the book as makeBook made it.
    QList<QByteArray> pages;
    for (int n = 0; n <= lastPage; ++n)
        pages.append(replaced.contains(n) ? pageBytes(n, tag) : pageBytes(n));
    return pages;
}

TEST_F(BookFileTest, SinglePagesAreReadAndReplacedInPlace)
{
    auto book = makeBook(path, 5);
    BookFile::PageRows rows;
    ASSERT_TRUE(book->readPageRows(rows).ok());
    ASSERT_EQ(rows.size(), 6);
    QByteArray bytes;
    for (int n = 0; n <= 5; ++n) {
        ASSERT_TRUE(book->readPage(rows, n, bytes).ok());
        EXPECT_EQ(bytes, pageBytes(n));
    }
    // -1 and 6 lie on either side of the six rows, and each message has to name the page asked
    // for.
    for (int page : {-1, 6}) {
        const Status s = book->readPage(rows, page, bytes);
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.message().contains(QString::number(page))) << s.message().toStdString();
    }

    ASSERT_TRUE(book->beginPageChanges().ok());
    ASSERT_TRUE(book->replacePage(rows, 4, pageBytes(4, "new")).ok());
    ASSERT_TRUE(book->replacePage(rows, 2, pageBytes(2, "new")).ok());
    // A replace past the last row fails on its own without spoiling the changes already made, so
    // the commit still succeeds.
    EXPECT_FALSE(book->replacePage(rows, 6, "past the last row").ok());
    ASSERT_TRUE(book->commitPageChanges().ok());
    // Closed before reopening so the reopened book reads only what was committed.
    book.reset();

    auto again = reopen();
    qint16 lastPage = -1;
    ASSERT_TRUE(again->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 5);
    EXPECT_EQ(storedPages(*again), replacedPages(5, {2, 4}, "new"));
}

// Rows deleted and added by other programs leave gaps and move pages to the end.
TEST_F(BookFileTest, PageRowsFollowTheStoredOrderWhateverTheRowIds)
{
    makeBook(path, 4).reset();
    // Deleting rowid 2 drops the second page and leaves a gap; the new row "LATE" gets the highest
    // rowid and is stored last.
    execOnBookFile(path, "DELETE FROM tupian WHERE rowid = 2; INSERT INTO tupian (tp) VALUES (x'4C415445')");
    auto book = reopen();
    const QList<QByteArray> walked = storedPages(*book);
    ASSERT_EQ(walked.size(), 5);
    ASSERT_EQ(walked.last(), QByteArray("LATE"));

    BookFile::PageRows rows;
    ASSERT_TRUE(book->readPageRows(rows).ok());
    ASSERT_EQ(rows.size(), walked.size());
    QByteArray bytes;
    for (int n = 0; n < walked.size(); ++n) {
        ASSERT_TRUE(book->readPage(rows, n, bytes).ok());
        EXPECT_EQ(bytes, walked[n]) << "page " << n;
    }
    ASSERT_TRUE(book->beginPageChanges().ok());
    // Index 4 is a place in stored order, so it hits the "LATE" row, not rowid 4 or 5.
    ASSERT_TRUE(book->replacePage(rows, 4, "NEW LAST").ok());
    ASSERT_TRUE(book->commitPageChanges().ok());
    EXPECT_EQ(storedPages(*book).last(), QByteArray("NEW LAST"));
}

TEST_F(BookFileTest, PageChangesRolledBackOrCutOffLeaveTheOldPages)
{
    makeBook(path, 20).reset();
    {
        auto book = reopen();
        BookFile::PageRows rows;
        ASSERT_TRUE(book->readPageRows(rows).ok());
        ASSERT_TRUE(book->beginPageChanges().ok());
        // 21 pages of over 150 KiB each are made large so that changes must leave the page cache
        // before rollback.
        for (int n = 0; n <= 20; ++n)
            ASSERT_TRUE(book->replacePage(rows, n, bigPage(n, 'r')).ok());
        book->rollbackPageChanges();
        // After rollback the same handle has to read the old pages again.
        EXPECT_EQ(storedPages(*book), replacedPages(20, {}, ""));
    }

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Three megabytes of changes: more than a megabyte of them spills into the file before
        // the child dies uncommitted.
        std::unique_ptr<BookFile> book;
        BookFile::open(path, DefaultBookPassword(), book);
        BookFile::PageRows rows;
        book->readPageRows(rows);
        book->beginPageChanges();
        for (int n = 0; n <= 20; ++n)
            book->replacePage(rows, n, bigPage(n, 'k'));
        // Exit 0 only if the file has grown past 1 MiB, so the parent knows that uncommitted
        // changes did reach the disk.
        _exit(QFileInfo(path).size() > 1024 * 1024 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the changes should have reached the file";

    auto book = reopen();
    // Reopening after the crash must give back the old pages, not the half-written ones.
    EXPECT_EQ(storedPages(*book), replacedPages(20, {}, ""));
}

// Writes are gathered before they reach the file: one that fails must still fail the commit.
TEST_F(BookFileTest, PageChangesTheDiskCannotHoldFailAndLeaveTheOldPages)
{
    makeBook(path, 3).reset();
    auto book = reopen();
    BookFile::PageRows rows;
    ASSERT_TRUE(book->readPageRows(rows).ok());
    const QByteArray before = temp.read(QStringLiteral("书.gc"));
    Status s = Status::Ok();
    {
        // Scoped so the limit, 4096 bytes above the present size, covers only begin, replace and
        // commit; a 150 KiB page cannot fit under it, and the later reads run without it.
        FileSizeLimit full(QFileInfo(path).size() + 4096);
        s = book->beginPageChanges();
        if (s)
            s = book->replacePage(rows, 1, bigPage(1, 'f'));
        if (s)
            s = book->commitPageChanges();
    }
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(path)) << s.message().toStdString();
    // The file on disk is the old book again at once, not only once a journal beside it is
    // replayed: a copy of the file alone holds the old pages. (Restored pages are encrypted
    // afresh, so the bytes differ while the content is the same.)
    EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
    // The size must match the old file, so nothing written past the old end may remain.
    EXPECT_EQ(QFileInfo(path).size(), before.size());
    // The copy is opened with no journal beside it, so its pages show what the file itself holds.
    temp.write(QStringLiteral("copy.gc"), temp.read(QStringLiteral("书.gc")));
    std::unique_ptr<BookFile> copy;
    ASSERT_TRUE(BookFile::open(temp.file(QStringLiteral("copy.gc")), DefaultBookPassword(), copy).ok());
    EXPECT_EQ(storedPages(*copy), replacedPages(3, {}, ""));
    EXPECT_EQ(storedPages(*book), replacedPages(3, {}, ""));
    book.reset();
    EXPECT_EQ(storedPages(*reopen()), replacedPages(3, {}, ""));
}

} // namespace
