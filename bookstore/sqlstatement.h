#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQL statement, finalized when it goes out of scope.
// Values are always bound, never pasted into the statement text.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // False when the statement could not be prepared (a missing table, say).
    bool prepared() const { return stmt_ != nullptr; }
    // Why preparing or the last step failed, taken when it failed: a later statement on the
    // connection would have replaced the connection's own message.
    const QString& error() const { return error_; }
    // The database's extended result code of that failure; SQLITE_OK (0) while none.
    int errorCode() const { return errorCode_; }

    void bind(int index, qint64 value);
    void bind(int index, const QString& text);
    // The bytes are not copied: they must stay alive and unchanged until the statement has run.
    void bindBlob(int index, const QByteArray& bytes);
    // Binds a copy of another statement's column value, whatever its type.
    void bindColumnOf(int index, const SqlStatement& other, int column);

    // Steps once: true while a row is there; done() tells whether the statement ran to its end.
    bool next();
    bool done() const { return done_; }
    // Steps to the end; false on an error.
    bool run();
    // Makes the statement ready to run again with new values.
    void reset();

    int columnCount() const;
    int columnIndex(const char* name) const;
    bool isNull(int column) const;
    // Holds a whole number as stored, not text, a blob or a real that would read as one.
    bool isInteger(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    // The column's bytes, valid until the next step.
    QByteArray blobView(int column) const;

private:
    void noteError();

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool finished_ = false;
    bool done_ = false;
    QString error_;
    int errorCode_ = 0;
};
