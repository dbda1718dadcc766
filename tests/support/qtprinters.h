/*
 * Lets GoogleTest print a QString in quotes and a QStringList as a bracketed list of quoted
 * entries.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for Qt strings in GoogleTest.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& lines, std::ostream* out)
{
    *out << '[';
    for (qsizetype i = 0; i < lines.size(); ++i) {
        *out << (i ? ", " : "");
        PrintTo(lines[i], out);
    }
    *out << ']';
}
