#pragma once

#include <QString>
#include <QTextStream>

// Every subcommand ends the same way: exit code 0 when it did its work, 1 when the work failed
// (a book that cannot be read, a file that cannot be written), 2 when it was called wrongly
// (an unknown command, missing or extra arguments, an option without its value); a failure
// writes one line, "folvenn: " and the reason, to err.
enum CommandExit { CommandDone = 0, CommandFailed = 1, CommandMisused = 2 };

inline int EndCommand(QTextStream& err, CommandExit exit, const QString& message)
{
    err << "folvenn: " << message << "\n";
    return exit;
}

inline int CommandFailure(QTextStream& err, const QString& message)
{
    return EndCommand(err, CommandFailed, message);
}

inline int CommandMisuse(QTextStream& err, const QString& usage)
{
    return EndCommand(err, CommandMisused, usage);
}
