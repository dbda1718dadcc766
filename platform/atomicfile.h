#pragma once

#include <QByteArray>
#include <QString>

#include "platform/status.h"

// A file written piece by piece under a temporary name beside path and given path's name only
// by commit(), durably as WriteFileDurably, so that a failure at any point (a full disk, a
// crash, an error of the caller) leaves an earlier file at path as it was. What is written is
// gathered into large writes, so the caller may hand over small pieces.
class DurableFileWriter {
public:
    explicit DurableFileWriter(const QString& path);
    // Removes the temporary file unless it was committed.
    ~DurableFileWriter();
    DurableFileWriter(const DurableFileWriter&) = delete;
    DurableFileWriter& operator=(const DurableFileWriter&) = delete;

    // Appends bytes; false once any write has failed (status() says why), and later writes do
    // nothing.
    bool write(const char* data, qsizetype size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // How many bytes have been handed over so far: where the next piece goes in the file.
    qint64 size() const { return size_; }
    // The temporary file, complete once flush() succeeds.
    const QString& temporaryPath() const { return temporary_; }
    bool flush();
    Status status() const;
    // Flushes, syncs and renames the file into place.
    Status commit();

private:
    bool fail(int error);

    QString path_;
    QString temporary_;
    int fd_ = -1;
    int error_ = 0;
    QByteArray pending_;
    qint64 size_ = 0;
    bool committed_ = false;
};

// Replaces the file at path with bytes through a temporary file in the same folder,
// so a crash or a full disk leaves either the old file or the new one, never half of one.
Status WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The same for files that live only while a book is open, such as the pages in its work
// folder: ext4 is not made to write them to disk at once, as it does for a file renamed over
// another, since they are deleted long before that would help, and a file that is not there
// yet is written in place.
Status WriteScratchFileAtomically(const QString& path, const QByteArray& bytes);

// Writes bytes as a new file at path, where no file may be yet; one that cannot be written
// whole is removed again.
Status WriteNewFile(const QString& path, const QByteArray& bytes);

// The same for what the user keeps (editions, published and new books): once this returns,
// the new file survives a power cut.
Status WriteFileDurably(const QString& path, const QByteArray& bytes);

// Makes an empty file of this user, with the permissions a new file gets, under a temporary
// name beside path, for a writer of its own to fill before MoveIntoPlaceDurably gives it
// path's name.
Status MakeFileBeside(const QString& path, QString& made);

// Gives the finished file or folder written the name path, replacing a file there, so that a
// power cut leaves the old one or the whole new one: written is synced before the rename and
// the folder holding path after it. Messages name path.
Status MoveIntoPlaceDurably(const QString& written, const QString& path);

// Writes what the file or folder at path holds to disk. False when it cannot: errno says why.
bool SyncToDisk(const QString& path);

// Makes a rename or removal in the folder holding path survive a power cut: the folder's
// entries are written to disk. False when the folder cannot be synced.
bool SyncFolderOf(const QString& path);
