#pragma once

#include <QString>
#include <functional>

#include "bookstore/bookschema.h"
#include "bookstore/sqlstatement.h"

struct sqlite3;

// Connection helpers shared by the book file and its save.

// How opening a connection went: what its schema holds, and why it failed.
struct OpenedConnection {
    BookSchema schema = BookSchema::Unreadable;
    int failure = 0;  // the database's result code
    QString reason;   // the database's or the system's reason, for messages
};

// Opens and keys a connection and checks its schema before any other statement reads the
// file. Returns null when the key cannot read the file or the schema holds what no book holds
// (a new, empty database is fine). Opening alone never writes the file. Triggers never run on
// the connection and recursive queries are refused, so a trigger or an endless view put into
// the file while it is open does not run either.
sqlite3* OpenKeyedConnection(const QString& path, const QString& password, int openFlags,
                             OpenedConnection* opened = nullptr);

// Sets field of the table's first row, adding a row to an empty table. On failure reason gets
// the database's reason.
bool WriteFirstRow(sqlite3* db, const char* table, const char* field,
                   const std::function<void(SqlStatement&)>& bindValue, QString& reason);

// The connection's last error, for messages.
QString LastSqlError(sqlite3* db);
