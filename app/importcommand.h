#pragma once

#include <QStringList>
#include <QTextStream>

// "import BOOK.gc NEW.gc": the old Windows book file BOOK.gc converted into a new book file
// NEW.gc, which must not exist yet; BOOK.gc is only read. A missing BOOK.gc, one that is a new
// book file already and any other file are each refused with their own message. args exclude
// the program name. Returns the exit code.
int ImportCommand(const QStringList& args, QTextStream& out, QTextStream& err);
