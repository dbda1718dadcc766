#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What an EPUB's archive holds, read with libzip: each entry in order with how it is stored.
struct ArchiveEntry {
    QString name;
    bool stored = false;  // not compressed
    QByteArray bytes;
};
QList<ArchiveEntry> ReadArchive(const QString& path);
QByteArray ArchiveFile(const QList<ArchiveEntry>& entries, const QString& name);
