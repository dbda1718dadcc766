#include "bookstore/bookfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

#include "bookstore/sqlstatement.h"

namespace {

const QSet<QString> kBookTables = {QStringLiteral("tupian"), QStringLiteral("yeshu"),
                                   QStringLiteral("bianji"), QStringLiteral("cheng"),
                                   QStringLiteral("swf")};

QString notABookMessage(const QString& path)
{
    return QStringLiteral("打不开书本文件“%1”：它不是书本文件，或书本密码不对。").arg(path);
}

// Keys the connection; right after keying, SQLCipher 4 needs to be told our files use the
// version 3 format (SQLCipher 3 ignores the pragma).
bool applyKey(sqlite3* db, const QString& password)
{
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK)
        return false;
    return sqlite3_exec(db, "PRAGMA cipher_compatibility = 3", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reading the schema is the first access that needs the key: it fails on a foreign file or key.
bool readTableNames(sqlite3* db, QSet<QString>& names)
{
    SqlStatement list(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (list.next())
        names.insert(list.text(0).toLower());
    return list.done();
}

sqlite3* openConnection(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

} // namespace

Status BookFile::open(const QString& path, const QString& password, std::unique_ptr<BookFile>& book)
{
    book.reset();
    const QFileInfo info(path);
    if (!info.isFile())
        return Status::Error(QStringLiteral("找不到书本文件“%1”。").arg(path));

    sqlite3* db = openConnection(path, SQLITE_OPEN_READWRITE);
    if (!db)
        return Status::Error(notABookMessage(path));
    QSet<QString> tables;
    if (!applyKey(db, password) || !readTableNames(db, tables) || !tables.intersects(kBookTables)) {
        sqlite3_close(db);
        return Status::Error(notABookMessage(path));
    }
    book.reset(new BookFile(db, path));
    return Status::Ok();
}

Status BookFile::create(const QString& path, const QString& password, std::unique_ptr<BookFile>& book)
{
    book.reset();
    if (QFileInfo::exists(path))
        return Status::Error(QStringLiteral("有同名文件！"));

    sqlite3* db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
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
    if (!db || !applyKey(db, password) || sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        QFile::remove(path);
        return Status::Error(QStringLiteral("不能建立书本文件“%1”：%2").arg(path, reason));
    }
    book.reset(new BookFile(db, path));
    return Status::Ok();
}

BookFile::~BookFile()
{
    sqlite3_close(db_);
}

Status BookFile::writeError() const
{
    return Status::Error(QStringLiteral("不能写入书本文件“%1”：%2")
                             .arg(path_, QString::fromUtf8(sqlite3_errmsg(db_))));
}

Status BookFile::readFirstRow(const char* select, const char* field, QByteArray& bytes) const
{
    bytes.clear();
    SqlStatement rows(db_, select);
    const int column = rows.prepared() ? rows.columnIndex(field) : -1;
    if (column < 0 || !rows.next()) {
        return Status::Error(QStringLiteral("书本文件“%1”已损坏：读不到 %2。")
                                 .arg(path_, QString::fromLatin1(field)));
    }
    bytes = rows.blobView(column);
    bytes.detach();
    return Status::Ok();
}

// Sets the field of the table's first row; a table without rows gets one.
bool BookFile::writeFirstRow(const char* table, const char* field,
                             const std::function<void(SqlStatement&)>& bindValue)
{
    const QByteArray update = QByteArray("UPDATE ") + table + " SET " + field +
                              " = ? WHERE rowid = (SELECT min(rowid) FROM " + table + ")";
    SqlStatement set(db_, update.constData());
    bindValue(set);
    if (!set.run())
        return false;
    if (sqlite3_changes(db_) > 0)
        return true;
    const QByteArray insert = QByteArray("INSERT INTO ") + table + " (" + field + ") VALUES (?)";
    SqlStatement add(db_, insert.constData());
    bindValue(add);
    return add.run();
}

Status BookFile::readEditLock(QString& code) const
{
    code.clear();
    SqlStatement rows(db_, "select*from bianji");
    const int column = rows.prepared() ? rows.columnIndex("bianji") : -1;
    if (column < 0 || !rows.next())
        return Status::Error(QStringLiteral("书本文件“%1”已损坏：读不到编辑锁。").arg(path_));
    if (!rows.isNull(column))
        code = rows.text(column);
    return Status::Ok();
}

Status BookFile::writeEditLock(const QString& code)
{
    if (!writeFirstRow("bianji", "bianji", [&](SqlStatement& s) { s.bind(1, code); }))
        return writeError();
    return Status::Ok();
}

Status BookFile::readLastPage(qint16& lastPage) const
{
    SqlStatement rows(db_, "select*from yeshu");
    const int column = rows.prepared() ? rows.columnIndex("ys1") : -1;
    const qint64 value = column >= 0 && rows.next() && !rows.isNull(column) ? rows.integer(column) : -1;
    if (value < 0 || value > 32767)
        return Status::Error(QStringLiteral("书本文件“%1”已损坏：页数不对。").arg(path_));
    lastPage = qint16(value);
    return Status::Ok();
}

bool BookFile::storeLastPage(qint16 lastPage)
{
    return writeFirstRow("yeshu", "ys1", [&](SqlStatement& s) { s.bind(1, qint64(lastPage)); });
}

Status BookFile::writeLastPage(qint16 lastPage)
{
    return storeLastPage(lastPage) ? Status::Ok() : writeError();
}

Status BookFile::walkPages(const PageVisitor& visit) const
{
    SqlStatement rows(db_, "select*from tupian");
    const int column = rows.prepared() ? rows.columnIndex("tp") : -1;
    if (column < 0)
        return Status::Error(QStringLiteral("书本文件“%1”已损坏：没有页面表。").arg(path_));
    for (int page = 0; rows.next(); ++page) {
        if (Status s = visit(page, rows.blobView(column)); !s)
            return s;
    }
    if (!rows.done())
        return Status::Error(QStringLiteral("书本文件“%1”已损坏：页面读不出来。").arg(path_));
    return Status::Ok();
}

Status BookFile::readProgram(QByteArray& bytes) const
{
    return readFirstRow("select*from cheng", "cheng", bytes);
}

Status BookFile::writeProgram(const QByteArray& bytes)
{
    if (!writeFirstRow("cheng", "cheng", [&](SqlStatement& s) { s.bindBlob(1, bytes); }))
        return writeError();
    return Status::Ok();
}

Status BookFile::readMovie(QByteArray& bytes) const
{
    return readFirstRow("select*from swf", "swf", bytes);
}

Status BookFile::writeMovie(const QByteArray& bytes)
{
    if (!writeFirstRow("swf", "swf", [&](SqlStatement& s) { s.bindBlob(1, bytes); }))
        return writeError();
    return Status::Ok();
}

// Empties tupian, re-creating it when it is missing.
bool BookFile::clearPageTable()
{
    if (!SqlStatement(db_, "select * from tupian").prepared() &&
        !SqlStatement(db_, "create table tupian (tp OleObject)").run())
        return false;
    return SqlStatement(db_, "DELETE FROM tupian").run();
}

Status BookFile::savePages(qint16 lastPage, const PageSource& pageBytes)
{
    if (lastPage < 0)
        return Status::Error(QStringLiteral("页数不对：%1").arg(lastPage));
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return writeError();

    Status status = clearPageTable() && storeLastPage(lastPage) ? Status::Ok() : writeError();
    if (status) {
        SqlStatement add(db_, "INSERT INTO tupian (tp) VALUES (?)");
        QByteArray bytes;
        for (int page = 0; status && page <= lastPage; ++page) {
            status = pageBytes(page, bytes);
            if (!status)
                break;
            add.bindBlob(1, bytes);
            if (!add.run()) {
                status = writeError();
                break;
            }
            add.reset();
        }
    }
    if (status && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        status = writeError();
    if (!status)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
}
