#include "bookstore/sqlitebook.h"

#include <QFile>
#include <cerrno>
#include <sqlite3.h>

#include "bookstore/bookkey.h"
#include "bookstore/bufferedvfs.h"
#include "platform/systemerror.h"

namespace {

// Denies recursive queries: none of our statements needs one, and a view that is one is how a
// file's own SQL could run without end.
int denyRecursion(void*, int action, const char*, const char*, const char*, const char*)
{
    return action == SQLITE_RECURSIVE ? SQLITE_DENY : SQLITE_OK;
}

} // namespace

namespace {

// The salt at the start of the file the connection opened, read through the connection's own
// file, so that it is the salt of the very file the key will be tried on. Empty when the file
// is too short to hold one (a new book, or no book).
QByteArray saltOf(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return {};
    QByteArray salt(kBookSaltBytes, Qt::Uninitialized);
    if (file->pMethods->xRead(file, salt.data(), kBookSaltBytes, 0) != SQLITE_OK)
        return {};
    return salt;
}

// Keys the connection and reads the first page. The key of an existing book is derived here
// (DeriveBookKey) and given as a raw key with its salt; a new file, or a file that key does
// not open, is keyed with the password, so SQLCipher itself says why a file is refused.
bool keyConnection(sqlite3* db, const QString& password, bool derived)
{
    QByteArray secret = password.toUtf8();
    if (derived) {
        const QByteArray salt = saltOf(db);
        if (salt.isEmpty()) {
            WipeSecret(secret);
            return false;
        }
        QByteArray key = DeriveBookKey(secret, salt);
        WipeSecret(secret);
        secret = RawBookKey(key, salt);
        WipeSecret(key);
    }
    // Right after keying, SQLCipher 4 needs to be told that our files use the version 3
    // format; SQLCipher 3 ignores the pragma. Freed pages need no overwriting: the whole file
    // is encrypted. A commit reported as done must survive a power cut: EXTRA also writes the
    // folder to disk once the journal is deleted, so the journal cannot come back and undo the
    // commit. The pragmas read the file's first page: a key that cannot read it fails here.
    const bool keyed = sqlite3_key(db, secret.constData(), int(secret.size())) == SQLITE_OK &&
                       sqlite3_exec(db, "PRAGMA cipher_compatibility = 3; PRAGMA secure_delete = OFF; PRAGMA synchronous = EXTRA",
                                    nullptr, nullptr, nullptr) == SQLITE_OK;
    WipeSecret(secret);
    return keyed;
}

} // namespace

sqlite3* OpenKeyedConnection(const QString& path, const QString& password, int openFlags, OpenedConnection* opened)
{
    OpenedConnection outcome;
    sqlite3* db = nullptr;
    const auto fail = [&](int code, const QString& reason) {
        outcome.failure = code;
        outcome.reason = reason;
        if (opened)
            *opened = outcome;
        sqlite3_close(db);
        return nullptr;
    };
    const auto failOnDb = [&] { return fail(sqlite3_extended_errcode(db), LastSqlError(db)); };
    const auto open = [&] {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, openFlags, BufferedVfsName()) != SQLITE_OK)
            return false;
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_set_authorizer(db, denyRecursion, nullptr);
        sqlite3_busy_timeout(db, 5000);
        return true;
    };
    if (!open())
        return failOnDb();
    if (!keyConnection(db, password, true)) {
        // Opened afresh: a connection whose key failed keeps no state a second key could trip on.
        sqlite3_close(db);
        db = nullptr;
        if (!open() || !keyConnection(db, password, false))
            return failOnDb();
    }
    outcome.schema = CheckBookSchema(db, &outcome.failure, &outcome.reason);
    if (outcome.schema == BookSchema::Unreadable || outcome.schema == BookSchema::Refused)
        return fail(outcome.failure, outcome.reason);
    if (opened)
        *opened = outcome;
    return db;
}

bool WriteFirstRow(sqlite3* db, const char* table, const char* field,
                   const std::function<void(SqlStatement&)>& bindValue, QString& reason)
{
    const QByteArray update = QByteArray("UPDATE ") + table + " SET " + field +
                              " = ? WHERE rowid = (SELECT min(rowid) FROM " + table + ")";
    SqlStatement set(db, update.constData());
    bindValue(set);
    if (!set.run()) {
        reason = set.error();
        return false;
    }
    if (sqlite3_changes(db) > 0)
        return true;
    const QByteArray insert = QByteArray("INSERT INTO ") + table + " (" + field + ") VALUES (?)";
    SqlStatement add(db, insert.constData());
    bindValue(add);
    if (!add.run()) {
        reason = add.error();
        return false;
    }
    return true;
}

QString LastSqlError(sqlite3* db)
{
    if (!db)
        return QString();
    // A write that hit a full disk is SQLITE_FULL, or an I/O error carrying the system's reason.
    const int code = sqlite3_extended_errcode(db);
    const int systemError = sqlite3_system_errno(db);
    if ((code & 0xff) == SQLITE_FULL || ((code & 0xff) == SQLITE_IOERR && systemError != 0))
        return systemError != 0 ? SystemErrorText(systemError) : SystemErrorText(ENOSPC);
    return QString::fromUtf8(sqlite3_errmsg(db));
}
