#pragma once

#include <QStringList>
#include <QTextStream>

// Runs one subcommand ("new", "info", "extract", "pack", "typeset", "--help"); args exclude the
// program name. Results go to out, a one-line message to err on failure. Returns the exit code.
int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err);

// The book a lone command-line argument names ("folvenn BOOK.gc", as a file manager starts the
// program): one ending in ".gc", or any other file, which the start window refuses as no book;
// as an absolute path. Empty when the arguments are a subcommand.
QString BookToOpen(const QStringList& args);

// Whether a subcommand draws text onto pages: it needs a QGuiApplication for its fonts.
bool CommandDrawsText(const QString& command);
