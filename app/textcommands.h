#pragma once

#include <QStringList>
#include <QTextStream>

// "text BOOK [--page N] [--json]": the words printed on each page, in print order. args
// exclude the program name. Returns the exit code.
int TextCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// "search BOOK WORDS...": every line holding all of the words, with its page and line; exit
// code 0 when some line holds them, 1 when none does (or the book cannot be read), as grep.
int SearchCommand(const QStringList& args, QTextStream& out, QTextStream& err);
