#pragma once

#include <QString>

#include "bookstore/bookfile.h"

// Publishing: a folder with a copy of the book file under the published name and the reader
// program the book carries, "读书器.exe".

// Reads book's edit lock: a book locked against editing ("1111") is refused with
// "该书不允许编辑!", and *locked, when given, says it was the lock that refused it.
Status CheckEditLock(const BookFile& book, bool* locked = nullptr);

// The published book's file name from what the user typed: trimmed, and a plain name (no
// folder separators, not "." or ".."). An empty name is refused with "请输入出版书名！".
Status PublishedName(const QString& typed, QString& name);

// After the book was saved: creates folder when nothing is there, copies the book file at
// bookPath to folder/name.gc (replacing one of that name), writes the reader program as
// folder/读书器.exe with its run permission, and only then stores editLockCode in the open
// book, so the copy keeps the code the book had. A failing step stops with its message and
// leaves the open book's lock as it was.
Status PublishBook(BookFile& book, const QString& bookPath, const QString& folder,
                   const QString& name, const QString& editLockCode);
