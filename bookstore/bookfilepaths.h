#pragma once

#include <QString>

#include "platform/status.h"

// Names a book file needs beside it, and the limits they set on the book's own name.

// Refuses a path for a new book that could be made but never saved: the database's journal,
// the book's name + "-journal", must fit the file system's 255-byte name limit, and the whole
// path with it the 512 bytes the database accepts.
Status CheckNewBookPath(const QString& path);
// Refuses a path too long for the database to open at all.
Status CheckBookPathLength(const QString& path);

// The copy a whole-book save, or a publish, writes beside the book before it takes the book's
// place: a short name of its own, so that it fits wherever the book's name does, and the same
// for the same book, so that a copy left by a save that was cut off is found again.
QString SaveCopyPathOf(const QString& bookFile);

// Removes the copy a save of bookFile left when it was cut off, if there is one.
void RemoveLeftoverSaveCopy(const QString& bookFile);
