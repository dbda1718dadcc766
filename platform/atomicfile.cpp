#include "platform/atomicfile.h"

#include <QCoreApplication>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <stdio.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/systemerror.h"

namespace {

Status writeFailed(const QString& path, const QString& reason)
{
    return Status::Error(QCoreApplication::translate("Platform", "不能写入文件：%1（%2）").arg(path, reason));
}

// Beside the target, so that the rename stays within one file system.
QString temporaryNameFor(const QString& path)
{
    const QFileInfo target(path);
    return target.path() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.')
           + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
}

// Gives the temporary file the target's name. A scratch file swaps names with the file it
// replaces and the old one is then removed: ext4 starts writing a file to disk at once when
// it is renamed over another, which a file deleted with its work folder never needs.
bool moveIntoPlace(const QString& temporary, const QString& path, bool scratch, std::error_code& error)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    if (scratch && renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        if (::unlink(from.constData()) == 0)
            return true;
        // A folder in the way: put it back.
        error = std::error_code(errno, std::generic_category());
        renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
        return false;
    }
    // No file to exchange with, or a file system that cannot exchange names.
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    return !error;
}

// Writes size bytes of data to fd; 0 when all went, else the error (ENOSPC when nothing more
// would go).
int writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}

enum class NewFile { Written, Exists, Failed };

// Writes bytes into a file at path that must not exist yet; one that cannot be written whole
// is removed again.
NewFile writeNewFile(const QString& path, const QByteArray& bytes, QString& reason)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return NewFile::Exists;
        reason = SystemErrorText(errno);
        return NewFile::Failed;
    }
    int failure = writeAll(fd, bytes.constData(), bytes.size());
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0)
        return NewFile::Written;
    reason = SystemErrorText(failure);
    ::unlink(name.constData());
    return NewFile::Failed;
}

// Opens name with flags and writes what it holds to disk; errno says why not. A file system
// that cannot sync (EINVAL) has nothing to wait for.
bool syncPath(const QByteArray& name, int flags)
{
    const int fd = ::open(name.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

enum class Kind { Kept, Scratch, Durable };

// Kept and scratch files are not synced: the rename already keeps a crashing program from
// leaving half a file, and waiting for the disk would make every page write several times slower.
Status writeThroughTemporary(const QString& path, const QByteArray& bytes, Kind kind)
{
    QString temporary, reason;
    NewFile written = NewFile::Exists;
    while (written == NewFile::Exists) {
        temporary = temporaryNameFor(path);
        written = writeNewFile(temporary, bytes, reason);
    }
    if (written == NewFile::Failed)
        return writeFailed(path, reason);
    Status placed = Status::Ok();
    std::error_code error;
    if (kind == Kind::Durable)
        placed = MoveIntoPlaceDurably(temporary, path);
    else if (!moveIntoPlace(temporary, path, kind == Kind::Scratch, error))
        placed = writeFailed(path, SystemErrorText(error.value()));
    if (!placed)
        QFile::remove(temporary);
    return placed;
}

} // namespace

Status WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    return writeThroughTemporary(path, bytes, Kind::Kept);
}

Status WriteFileDurably(const QString& path, const QByteArray& bytes)
{
    return writeThroughTemporary(path, bytes, Kind::Durable);
}

Status WriteScratchFileAtomically(const QString& path, const QByteArray& bytes)
{
    // A scratch file that is not there yet needs no temporary: the program reads it only
    // after this returns.
    QString reason;
    switch (writeNewFile(path, bytes, reason)) {
    case NewFile::Written:
        return Status::Ok();
    case NewFile::Failed:
        return writeFailed(path, reason);
    case NewFile::Exists:
        break;
    }
    return writeThroughTemporary(path, bytes, Kind::Scratch);
}

Status WriteNewFile(const QString& path, const QByteArray& bytes)
{
    QString reason;
    switch (writeNewFile(path, bytes, reason)) {
    case NewFile::Written:
        return Status::Ok();
    case NewFile::Exists:
        reason = SystemErrorText(EEXIST);
        break;
    case NewFile::Failed:
        break;
    }
    return writeFailed(path, reason);
}

Status MoveIntoPlaceDurably(const QString& written, const QString& path)
{
    const QByteArray from = QFile::encodeName(written);
    const bool placed = SyncToDisk(written) &&
                        ::rename(from.constData(), QFile::encodeName(path).constData()) == 0 && SyncFolderOf(path);
    return placed ? Status::Ok() : writeFailed(path, SystemErrorText(errno));
}

bool SyncToDisk(const QString& path)
{
    return syncPath(QFile::encodeName(path), O_RDONLY);
}

bool SyncFolderOf(const QString& path)
{
    return syncPath(QFile::encodeName(QFileInfo(path).absolutePath()), O_RDONLY | O_DIRECTORY);
}

namespace {

// Pieces are gathered up to this size before they go to the file.
constexpr qsizetype kWriteChunk = 256 * 1024;

} // namespace

Status MakeFileBeside(const QString& path, QString& made)
{
    QString reason;
    NewFile written = NewFile::Exists;
    while (written == NewFile::Exists) {
        made = temporaryNameFor(path);
        written = writeNewFile(made, QByteArray(), reason);
    }
    return written == NewFile::Written ? Status::Ok() : writeFailed(path, reason);
}

DurableFileWriter::DurableFileWriter(const QString& path) : path_(path)
{
    while (fd_ < 0) {
        temporary_ = temporaryNameFor(path);
        fd_ = ::open(QFile::encodeName(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            error_ = errno;
            temporary_.clear();
            return;
        }
    }
    pending_.reserve(kWriteChunk);
}

DurableFileWriter::~DurableFileWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(QFile::encodeName(temporary_).constData());
}

bool DurableFileWriter::write(const char* data, qsizetype size)
{
    if (error_ != 0)
        return false;
    size_ += size;
    if (pending_.size() + size <= kWriteChunk) {
        pending_.append(data, size);
        return true;
    }
    // Large pieces go straight to the file rather than through the buffer.
    if (!flush())
        return false;
    if (size < kWriteChunk) {
        pending_.append(data, size);
        return true;
    }
    const int failure = writeAll(fd_, data, size);
    return failure == 0 || fail(failure);
}

bool DurableFileWriter::flush()
{
    if (error_ != 0)
        return false;
    const int failure = writeAll(fd_, pending_.constData(), pending_.size());
    // Emptied, not freed: a buffer this large is mapped afresh for every allocation, and
    // touching its new pages cost more than copying into it.
    pending_.resize(0);
    return failure == 0 || fail(failure);
}

bool DurableFileWriter::fail(int error)
{
    error_ = error;
    pending_.clear();
    return false;
}

Status DurableFileWriter::status() const
{
    return error_ == 0 ? Status::Ok() : writeFailed(path_, SystemErrorText(error_));
}

Status DurableFileWriter::commit()
{
    if (!flush())
        return status();
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        fail(errno);
        return status();
    }
    Status placed = MoveIntoPlaceDurably(temporary_, path_);
    committed_ = placed.ok();
    return placed;
}
