/*
 * Opens or creates a keyed SQLite book through OpenKeyedConnection and reads and writes single
 * rows of its five tables. open accepts a connection only when its schema check says Book; for
 * every other outcome it closes the connection and picks a message from the file's size, its first
 * bytes and how far the key got. Reads prepare "select*" and look up the column by name, so a
 * table that lacks that column gives a damaged status rather than a wrong value. Single pages are
 * read through the row ids from readPageRows, or by walking tupian in stored order.
 */
#include "bookstore/bookfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <sqlite3.h>

#include "bookstore/bookfilepaths.h"
#include "bookstore/sqlitebook.h"
#include "bookstore/sqlstatement.h"

namespace {

// Book files are written in whole 1 KiB pages: a book of another size was cut short.
constexpr qint64 kBookPageBytes = 1024;

// Text, or a database with no key: the start of a file whose bytes no book, all of it
// encrypted, ever begins with.
bool isPlainFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Up to four pages are read; a file that is shorter gives all of its bytes.
    const QByteArray head = file.read(4 * kBookPageBytes);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return true;
    // Plain means no control byte other than tab through carriage return and escape, and no 0x7f.
    // For example, a head holding a 0x00 byte is not plain, but ordinary text with newlines is.
    return std::none_of(head.begin(), head.end(), [](char c) {
        const auto byte = uchar(c);
        const bool whitespace = byte >= '\t' && byte <= '\r';
        return (byte < 0x20 && !whitespace && byte != 0x1b) || byte == 0x7f;
    });
}

// Why a file did not open as a book. keyReadsIt: the key read its first page, so the file is one
// of our books (or another database with the same key); hasTables: its table list was read too.
QString notABookMessage(const QString& path, bool keyReadsIt, bool hasTables)
{
    // The size decides most cases. For example, a file of 3000 bytes that the key reads gives
    // cutShort, because 3000 % 1024 = 952; one of 500 bytes that the key does not read and that is
    // not plain gives cutShort too.
    const qint64 size = QFileInfo(path).size();
    const QString cutShort = QCoreApplication::translate("BookStore", "书本文件“%1”已损坏：文件不完整（%2 字节）。").arg(path).arg(size);
    const QString noBook = QCoreApplication::translate("BookStore", "打不开书本文件“%1”：它不是书本文件。").arg(path);
    if (size == 0)
        return QCoreApplication::translate("BookStore", "打不开书本文件“%1”：它是空文件。").arg(path);
    if (keyReadsIt) {
        if (size % kBookPageBytes != 0)
            return cutShort;
        // With the key reading the file and its size a whole number of pages, it is either a
        // database without the book's tables or one whose table list could not be read.
        return hasTables ? noBook : QCoreApplication::translate("BookStore", "书本文件“%1”已损坏：读不出它的表。").arg(path);
    }
    if (isPlainFile(path))
        return noBook;
    // Shorter than its first page, a book cannot be told from any other few bytes.
    if (size < kBookPageBytes)
        return cutShort;
    // A wrong password and foreign binary data cannot be told apart here, so the message names
    // both.
    return QCoreApplication::translate("BookStore", "打不开书本文件“%1”：它不是书本文件，或书本密码不对。").arg(path);
}

} // namespace

Status BookFile::open(const QString& path, const QString& password, std::unique_ptr<BookFile>& book)
{
    // book is cleared first, so on every error path the caller holds no book.
    book.reset();
    if (!QFileInfo(path).isFile())
        return Status::Error(QCoreApplication::translate("BookStore", "找不到书本文件“%1”。").arg(path));
    if (Status usable = CheckBookPathLength(path); !usable)
        return usable;

    OpenedConnection opened;
    sqlite3* db = OpenKeyedConnection(path, password, SQLITE_OPEN_READWRITE, &opened);
    if (opened.schema != BookSchema::Book) {
        sqlite3_close(db);
        // A view, trigger or virtual table, or a book table that is none, was refused unrun.
        if (opened.schema == BookSchema::Refused)
            return Status::Error(QCoreApplication::translate("BookStore", "打不开书本文件“%1”：它不是书本文件或已损坏。").arg(path));
        // Only a first page the key read lets the database find the rest malformed.
        const bool hasTables = opened.schema == BookSchema::NoBookTables;
        // The mask keeps the primary result code of an extended one, so any kind of SQLITE_CORRUPT
        // counts as the key having read the first page.
        return Status::Error(notABookMessage(path, hasTables || (opened.failure & 0xff) == SQLITE_CORRUPT, hasTables));
    }
    book.reset(new BookFile(db, path, password));
    return Status::Ok();
}

Status BookFile::create(const QString& path, const QString& password, std::unique_ptr<BookFile>& book)
{
    book.reset();
    // Any existing file, book or not, is refused, so create never overwrites.
    if (QFileInfo::exists(path))
        return Status::Error(QCoreApplication::translate("BookStore", "有同名文件！"));

    OpenedConnection opened;
    sqlite3* db = OpenKeyedConnection(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &opened);
    // The whole schema runs as one transaction, and every table but tupian gets its single row,
    // which the first-row readers need.
    const char* schema =
        "BEGIN;"
        "CREATE TABLE tupian (tp BLOB);"
        "CREATE TABLE yeshu (ys1 INTEGER);"
        "CREATE TABLE bianji (bianji TEXT);"
        "CREATE TABLE cheng (cheng BLOB);"
        "CREATE TABLE swf (swf BLOB);"
        "INSERT INTO yeshu (ys1) VALUES (0);"
        "INSERT INTO bianji (bianji) VALUES ('');"
        "INSERT INTO cheng (cheng) VALUES (x'');"
        "INSERT INTO swf (swf) VALUES (x'');"
        "COMMIT;";
    // On any failure the file is removed, so no half-made book is left at the path.
    if (!db || sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString reason = db ? LastSqlError(db) : opened.reason;
        sqlite3_close(db);
        QFile::remove(path);
        return Status::Error(QCoreApplication::translate("BookStore", "不能建立书本文件“%1”：%2").arg(path, reason));
    }
    book.reset(new BookFile(db, path, password));
    return Status::Ok();
}

BookFile::~BookFile()
{
    // The connection is owned by the BookFile and closed with it.
    sqlite3_close(db_);
}

Status BookFile::writeError(const QString& reason) const
{
    return Status::Error(QCoreApplication::translate("BookStore", "不能写入书本文件“%1”：%2").arg(path_, reason));
}

Status BookFile::damaged(const QString& what) const
{
    return Status::Error(QCoreApplication::translate("BookStore", "书本文件“%1”已损坏：%2").arg(path_, what));
}

// Shared by readProgram and readMovie: only the first row of the table is read, and a missing
// column or an empty table both give "读不到" with the field's name.
Status BookFile::readFirstRow(const char* select, const char* field, QByteArray& bytes) const
{
    bytes.clear();
    SqlStatement rows(db_, select);
    const int column = rows.prepared() ? rows.columnIndex(field) : -1;
    if (column < 0 || !rows.next()) {
        return damaged(QCoreApplication::translate("BookStore", "读不到 %1。").arg(QString::fromLatin1(field)));
    }
    bytes = rows.blobView(column);
    // detach makes bytes hold its own copy rather than sharing what rows views, so the result can
    // outlive the statement.
    bytes.detach();
    return Status::Ok();
}

Status BookFile::writeFirstRow(const char* table, const char* field,
                               const std::function<void(SqlStatement&)>& bindValue)
{
    QString reason;
    return WriteFirstRow(db_, table, field, bindValue, reason) ? Status::Ok() : writeError(reason);
}

Status BookFile::readEditLock(QString& code) const
{
    code.clear();
    SqlStatement rows(db_, "select*from bianji");
    const int column = rows.prepared() ? rows.columnIndex("bianji") : -1;
    if (column < 0 || !rows.next())
        return damaged(QCoreApplication::translate("BookStore", "读不到编辑锁。"));
    // A NULL field leaves code empty, as the header promises.
    if (!rows.isNull(column))
        code = rows.text(column);
    return Status::Ok();
}

Status BookFile::writeEditLock(const QString& code)
{
    return writeFirstRow("bianji", "bianji", [&](SqlStatement& s) { s.bind(1, code); });
}

Status BookFile::readLastPage(qint16& lastPage) const
{
    SqlStatement rows(db_, "select*from yeshu");
    const int column = rows.prepared() ? rows.columnIndex("ys1") : -1;
    // Text, a blob or a real would read as some number: only a stored whole number counts.
    const qint64 value = column >= 0 && rows.next() && rows.isInteger(column) ? rows.integer(column) : -1;
    if (value < 0 || value > 32767)
        return damaged(QCoreApplication::translate("BookStore", "页数不对。"));
    lastPage = qint16(value);
    return Status::Ok();
}

Status BookFile::writeLastPage(qint16 lastPage)
{
    return writeFirstRow("yeshu", "ys1", [&](SqlStatement& s) { s.bind(1, qint64(lastPage)); });
}

Status BookFile::walkPages(const PageVisitor& visit) const
{
    SqlStatement rows(db_, "select*from tupian");
    const int column = rows.prepared() ? rows.columnIndex("tp") : -1;
    if (column < 0)
        return damaged(QCoreApplication::translate("BookStore", "没有页面表。"));
    // page counts rows from 0 in stored order; it is never the rowid.
    for (int page = 0; rows.next(); ++page) {
        if (Status s = visit(page, rows.blobView(column)); !s)
            return s;
    }
    // next() returning false means either the end or a stepping error; done() tells them apart, so
    // a read failure part-way is reported and not taken for the end of the pages.
    if (!rows.done())
        return damaged(QCoreApplication::translate("BookStore", "页面读不出来。"));
    return Status::Ok();
}

Status BookFile::readPageRows(PageRows& rows) const
{
    rows.clear();
    SqlStatement list(db_, "SELECT rowid FROM tupian");
    if (!list.prepared())
        return damaged(QCoreApplication::translate("BookStore", "没有页面表。"));
    // On a failed step, rows keeps the ids appended before it, even though the status is an error.
    while (list.next())
        rows.append(list.integer(0));
    return list.done() ? Status::Ok() : damaged(QCoreApplication::translate("BookStore", "页面读不出来。"));
}

Status BookFile::readPage(const PageRows& rows, int page, QByteArray& bytes) const
{
    bytes.clear();
    // Indices outside the list are refused before any query. For example, page -1 or page ==
    // rows.size() gives "没有第 … 页".
    if (page < 0 || page >= rows.size())
        return damaged(QCoreApplication::translate("BookStore", "没有第 %1 页。").arg(page));
    SqlStatement row(db_, "select*from tupian where rowid = ?");
    const int column = row.prepared() ? row.columnIndex("tp") : -1;
    if (column < 0)
        return damaged(QCoreApplication::translate("BookStore", "没有页面表。"));
    row.bind(1, rows[page]);
    // A row id that no longer matches a row, as when rows was read before a change, gives "读不出来"
    // for that page.
    if (!row.next())
        return damaged(QCoreApplication::translate("BookStore", "第 %1 页读不出来。").arg(page));
    bytes = row.blobView(column);
    bytes.detach();
    return Status::Ok();
}

Status BookFile::readStoredSizes(StoredSizes& sizes) const
{
    sizes = StoredSizes();
    // length() of a blob is read from the row's header; text, which length() counts in
    // characters, is measured as its bytes.
    const auto lengthOf = [](const char* column) {
        // For a NULL value the expression yields NULL, and reading it as an integer gives 0, the
        // missing value the header counts as 0.
        return QByteArray("case typeof(") + column + ") when 'text' then length(cast(" + column +
               " as blob)) else length(" + column + ") end";
    };
    // Only the first row of cheng and of swf is measured; an empty table gives a damaged status.
    for (const auto& [table, size] : {std::pair{"cheng", &sizes.programBytes}, std::pair{"swf", &sizes.movieBytes}}) {
        const QByteArray select = "select " + lengthOf(table) + " from " + table;
        SqlStatement rows(db_, select.constData());
        if (!rows.prepared() || !rows.next())
            return damaged(QCoreApplication::translate("BookStore", "读不到 %1。").arg(QString::fromLatin1(table)));
        *size = rows.integer(0);
    }
    const QByteArray select = "select " + lengthOf("tp") + " from tupian";
    SqlStatement pages(db_, select.constData());
    if (!pages.prepared())
        return damaged(QCoreApplication::translate("BookStore", "没有页面表。"));
    // pageBytes follows stored order, as walkPages does, so entry n is the size of page n.
    while (pages.next())
        sizes.pageBytes.append(pages.integer(0));
    if (!pages.done())
        return damaged(QCoreApplication::translate("BookStore", "页面读不出来。"));
    return Status::Ok();
}

Status BookFile::readProgram(QByteArray& bytes) const
{
    return readFirstRow("select*from cheng", "cheng", bytes);
}

Status BookFile::writeProgram(const QByteArray& bytes)
{
    return writeFirstRow("cheng", "cheng", [&](SqlStatement& s) { s.bindBlob(1, bytes); });
}

Status BookFile::readMovie(QByteArray& bytes) const
{
    return readFirstRow("select*from swf", "swf", bytes);
}

Status BookFile::writeMovie(const QByteArray& bytes)
{
    return writeFirstRow("swf", "swf", [&](SqlStatement& s) { s.bindBlob(1, bytes); });
}
