#pragma once

#include <QString>

struct sqlite3;

// The table that keeps the text layers of a book's pages: one row for each page with words,
// its layer as JSON text. Keyed by page number, as the pages' own row order numbers them.
constexpr const char* kTextTableSql = "CREATE TABLE folvenn_text (page INTEGER PRIMARY KEY, lines TEXT NOT NULL)";
constexpr const char* kTextTableName = "folvenn_text";

bool HasTextTable(sqlite3* db);
bool MakeTextTable(sqlite3* db, QString& reason);
