#pragma once

#include <QStringList>
#include <QTextStream>

// Runs one subcommand ("new", "info", "extract", "pack", "--help"); args exclude the program
// name. Results go to out, a one-line message to err on failure. Returns the exit code.
int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err);
