/*
 * Builds and inspects small book files for the tests. makeBook creates a book through BookFile
 * with a fixed edit lock, program, movie and pages from pageBytes, and storedPages reads the pages
 * back through the book's own walk. execOnBookFile and queryBookFile skip BookFile entirely: they
 * open the file with SQLite, keyed by the default password, so a test can change or inspect what
 * lies beneath the book. Failures are non-fatal GoogleTest expectations, so a helper carries on
 * and returns whatever it has.
 */
#include "tests/bookstore/bookfixtures.h"

// Must be defined before sqlite3.h is included, because the header only declares sqlite3_key when
// it is set; openKeyed below needs that function.
#define SQLITE_HAS_CODEC 1
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "bookstore/bookpassword.h"

// Page 3 with tag "old" gives "old-page-3" followed by 21 'd' characters, and page 0 gets no
// padding at all.
QByteArray pageBytes(int page, const QByteArray& tag)
{
    // Different lengths too, so that a shifted page cannot pass for the right one.
    return tag + "-page-" + QByteArray::number(page) + QByteArray(page * 7, char('a' + page % 26));
}

// EXPECT rather than ASSERT throughout, because GoogleTest's ASSERT macros can only be used in
// functions returning void; a failed step marks the test failed but the book is still returned.
std::unique_ptr<BookFile> makeBook(const QString& path, int lastPage, const QByteArray& tag)
{
    std::unique_ptr<BookFile> book;
    EXPECT_TRUE(BookFile::create(path, DefaultBookPassword(), book).ok());
    EXPECT_TRUE(book->writeEditLock(QStringLiteral("9999")).ok());
    EXPECT_TRUE(book->writeProgram("PROGRAM").ok());
    EXPECT_TRUE(book->writeMovie("FWS-movie").ok());
    // The argument is the last page index, not a count: lastPage 2 writes pages 0, 1 and 2.
    const Status saved = book->savePages(qint16(lastPage), [&](int page, QByteArray& bytes) {
        bytes = pageBytes(page, tag);
        return Status::Ok();
    });
    EXPECT_TRUE(saved.ok()) << saved.message().toStdString();
    return book;
}

QList<QByteArray> storedPages(const BookFile& book)
{
    QList<QByteArray> pages;
    const Status s = book.walkPages([&](int page, const QByteArray& bytes) {
        // The walk must yield pages in order from 0 with no gap, so each index is checked against
        // how many pages have been collected so far.
        EXPECT_EQ(page, pages.size());
        // This constructor copies the bytes, so each stored page owns its own data rather than
        // sharing the array the walk hands over.
        pages.append(QByteArray(bytes.constData(), bytes.size()));
        return Status::Ok();
    });
    EXPECT_TRUE(s.ok()) << s.message().toStdString();
    return pages;
}

namespace {
// No statement runs here, so a wrong key would only show up at the first query a caller makes.
sqlite3* openKeyed(const QString& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    const QByteArray key = DefaultBookPassword().toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    return db;
}
} // namespace

void execOnBookFile(const QString& path, const char* sql)
{
    sqlite3* db = openKeyed(path);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The error text from sqlite3_exec, if there is any, is printed with the failure and then
    // freed; sqlite3_free accepts null.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

QString queryBookFile(const QString& path, const char* sql)
{
    sqlite3* db = openKeyed(path);
    sqlite3_stmt* stmt = nullptr;
    QString result;
    // Only the first row is stepped. If the statement fails to prepare or yields no row, the
    // result stays an empty string; sqlite3_finalize accepts a null statement.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}
