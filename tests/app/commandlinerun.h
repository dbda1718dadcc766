#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "app/commandline.h"

// What a run of the command line gave: its exit code and what it wrote.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// Runs the command line in-process with args (without the program name).
inline Outcome run(const QStringList& args)
{
    Outcome r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = RunCommandLine(args, out, err);
    return r;
}
