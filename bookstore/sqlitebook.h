#pragma once

#include <QString>
#include <functional>

#include "bookstore/sqlstatement.h"

struct sqlite3;

// Connection helpers shared by the book file and its save.

// Opens and keys a connection, or returns null with the database's result code in *failure
// when given. Opening alone never writes the file.
sqlite3* OpenKeyedConnection(const QString& path, const QString& password, int openFlags, int* failure = nullptr);

// Sets field of the table's first row, adding a row to an empty table.
bool WriteFirstRow(sqlite3* db, const char* table, const char* field,
                   const std::function<void(SqlStatement&)>& bindValue);

// The connection's last error, for messages.
QString LastSqlError(sqlite3* db);
