#pragma once

#include <QString>

struct sqlite3;

// What a keyed database holds, read from its schema before anything else in it is used.
// A book holds plain tables and indexes only: a view, trigger or virtual table would run the
// file's own SQL whenever the book is read or written.
enum class BookSchema {
    Unreadable,    // the schema could not be read: another key, or no database at all
    Refused,       // something no book holds, or a book table that is not a plain table with its column
    NoBookTables,  // none of tupian, yeshu, bianji, cheng and swf
    Book,
};

// Checks the schema; with Unreadable, *failure gets the database's result code and reason.
BookSchema CheckBookSchema(sqlite3* db, int* failure = nullptr, QString* reason = nullptr);

// The kind of object a statement of the schema makes, from its first words.
enum class SchemaStatement { Table, Index, Other };
SchemaStatement KindOfSchemaStatement(const QString& sql);
