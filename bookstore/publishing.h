#pragma once

#include <QString>

#include "bookstore/bookfile.h"

// Publishing: a folder with a copy of the book file under the published name and the reader
// program the book carries, "读书器.exe".

// The edit lock codes a book stores: editing forbidden, editing allowed (an empty lock allows
// it too).
inline const QString kEditingForbidden = QStringLiteral("1111");
inline const QString kEditingAllowed = QStringLiteral("9999");

// A book whose edit lock is code is refused for editing when it forbids it, with
// "该书不允许编辑!"; *locked, when given, says whether it was.
Status CheckEditLockCode(const QString& code, bool* locked = nullptr);
// The same for the lock stored in book; a lock that cannot be read is refused with its reason.
Status CheckEditLock(const BookFile& book, bool* locked = nullptr);

// The published book's file name from what the user typed: trimmed, and a plain name (no
// folder separators, not "." or ".."). An empty name is refused with "请输入出版书名！".
Status PublishedName(const QString& typed, QString& name);

// After the book was saved: creates folder when nothing is there, copies the book file at
// bookPath to folder/name.gc (replacing one of that name) with editLockCode stored in the copy,
// and writes the reader program as folder/读书器.exe with its run permission. The open book
// keeps its own code. A failing step stops with its message and leaves no copy half made, nor
// the folder when it made it.
Status PublishBook(const BookFile& book, const QString& bookPath, const QString& folder,
                   const QString& name, const QString& editLockCode);
