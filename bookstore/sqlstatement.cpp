/*
 * Wraps one prepared SQLite statement: the constructor prepares it, the bind calls set its
 * parameters, next or run steps it, and the column readers read the current row. A failure in
 * preparing or stepping is copied into error_ and errorCode_ when it happens. finished_ stops any
 * further stepping after the end or an error. reset clears finished_ together with the recorded
 * failure.
 */
#include "bookstore/sqlstatement.h"

#include <sqlite3.h>

#include "bookstore/sqlitebook.h"

SqlStatement::SqlStatement(sqlite3* db, const char* sql) : db_(db)
{
    // The error is noted first, while the connection still holds this failure's message. stmt_
    // ends null, so prepared() reports false and next() never steps.
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        noteError();
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(stmt_);
}

void SqlStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(stmt_, index, value);
}

void SqlStatement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when this returns.
    sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void SqlStatement::bindBlob(int index, const QByteArray& bytes)
{
    // A zero-length blob still has to be a blob, not NULL.
    sqlite3_bind_blob(stmt_, index, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()),
                      SQLITE_STATIC);
}

void SqlStatement::bindColumnOf(int index, const SqlStatement& other, int column)
{
    // The value is taken from other's current row and copied, so other may step on afterwards.
    sqlite3_bind_value(stmt_, index, sqlite3_column_value(other.stmt_, column));
}

bool SqlStatement::next()
{
    // Once the statement has ended, every call returns false until reset, so done_ and the
    // recorded error stay as the end left them.
    if (!stmt_ || finished_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    finished_ = true;
    // Anything other than SQLITE_ROW or SQLITE_DONE is a failure, such as a constraint error from
    // an insert.
    done_ = rc == SQLITE_DONE;
    if (!done_)
        noteError();
    return false;
}

void SqlStatement::noteError()
{
    errorCode_ = sqlite3_extended_errcode(db_);
    error_ = LastSqlError(db_);
}

bool SqlStatement::run()
{
    // Rows are stepped past and dropped. A statement that was never prepared leaves done_ false,
    // so run returns false.
    while (next()) {
    }
    return done_;
}

void SqlStatement::reset()
{
    // sqlite3_reset keeps the bound values; new values are simply bound over them.
    sqlite3_reset(stmt_);
    finished_ = false;
    done_ = false;
    error_.clear();
    errorCode_ = SQLITE_OK;
}

int SqlStatement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

int SqlStatement::columnIndex(const char* name) const
{
    const int count = sqlite3_column_count(stmt_);
    for (int i = 0; i < count; ++i) {
        if (sqlite3_stricmp(sqlite3_column_name(stmt_, i), name) == 0)
            return i;
    }
    return -1;
}

bool SqlStatement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool SqlStatement::isInteger(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

qint64 SqlStatement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

QString SqlStatement::text(int column) const
{
    // The text is fetched before its byte count, so the count is that of the UTF-8 just returned.
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(chars, sqlite3_column_bytes(stmt_, column));
}

QByteArray SqlStatement::blobView(int column) const
{
    const void* data = sqlite3_column_blob(stmt_, column);
    return QByteArray::fromRawData(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column));
}
