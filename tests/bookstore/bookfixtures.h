#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "bookstore/bookfile.h"

// Small books for tests. Page n of a made book holds pageBytes(n), not a picture:
// the book file stores whatever bytes it is given.
QByteArray pageBytes(int page, const QByteArray& tag = "old");

// A new book file at path with pages 0 … lastPage, edit lock "9999", a program and a movie.
std::unique_ptr<BookFile> makeBook(const QString& path, int lastPage, const QByteArray& tag = "old");

// Every page the book's walk yields, in order.
QList<QByteArray> storedPages(const BookFile& book);

// Runs SQL on a book file directly, as a damaged or foreign file would be made.
void execOnBookFile(const QString& path, const char* sql);
// The first column of the first row a query on the book file gives, as text.
QString queryBookFile(const QString& path, const char* sql);
