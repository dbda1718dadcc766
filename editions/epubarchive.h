#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/status.h"

struct zip;

// An EPUB's zip archive, written by libzip into a file of its own. Each entry's bytes are made
// only when libzip writes that entry, and dropped once written, so a book of any length is
// archived in little memory. Gone unfinished, the archive leaves no file behind.
class EpubArchive {
public:
    // Makes the entry's bytes when they are written; a failure stops the archive.
    using Producer = std::function<Status(QByteArray& bytes)>;
    enum class Compression { Store, Deflate };

    EpubArchive() = default;
    ~EpubArchive();
    EpubArchive(const EpubArchive&) = delete;
    EpubArchive& operator=(const EpubArchive&) = delete;

    // A new archive at path, replacing any file there.
    Status begin(const QString& path);
    // Entries are written in the order added.
    Status add(const QString& name, Compression compression, Producer produce);
    Status add(const QString& name, Compression compression, const QByteArray& bytes);
    // Writes every entry and closes the file.
    Status finish();

private:
    Status archiveError(const QString& what) const;

    zip* archive_ = nullptr;
    QString path_;
    Status produced_ = Status::Ok(); // the first producer's failure
};
