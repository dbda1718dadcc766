#pragma once

#include <QStringList>
#include <QTextStream>

// "export-html BOOK DIR [--title T] [--rtl]": the book's web edition written into DIR, which
// must not exist yet. args exclude the program name. Returns the exit code.
int ExportHtmlCommand(const QStringList& args, QTextStream& out, QTextStream& err);
