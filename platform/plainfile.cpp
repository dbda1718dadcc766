/*
 * Reads a file, or checks an entry, only when it is a regular file (or, for the check, a folder)
 * owned by the effective user, never through a symbolic link. The read tests the opened descriptor
 * with fstat; the check uses lstat on the path; both share ownPlain.
 */
#include "platform/plainfile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// folderToo admits a directory besides a regular file; ownership is compared with the effective
// user id.
bool ownPlain(const struct stat& status, bool folderToo)
{
    return status.st_uid == ::geteuid() && (S_ISREG(status.st_mode) || (folderToo && S_ISDIR(status.st_mode)));
}

} // namespace

PlainFileRead ReadPlainFile(const QString& path, QByteArray& bytes, qint64 limit)
{
    bytes.clear();
    // O_NOFOLLOW makes a final symbolic link fail with ELOOP, reported as NotPlain, and O_NONBLOCK
    // keeps opening a pipe from waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return PlainFileRead::Missing;
        return errno == ELOOP ? PlainFileRead::NotPlain : PlainFileRead::Failed;
    }
    struct stat status = {};
    PlainFileRead result = PlainFileRead::Done;
    // Type and owner are checked on the open descriptor, so the file checked is the file read even
    // if the path changes meanwhile.
    if (::fstat(fd, &status) != 0) {
        result = PlainFileRead::Failed;
    } else if (!ownPlain(status, false) || (limit >= 0 && status.st_size > limit)) {
        result = PlainFileRead::NotPlain;
    } else {
        bytes.resize(qsizetype(status.st_size));
        qsizetype got = 0;
        // A file that grows while it is read is read to its end.
        for (;;) {
            if (got == bytes.size())
                bytes.resize(got + 64 * 1024);
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = PlainFileRead::Failed;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        bytes.resize(got);
        if (limit >= 0 && got > limit)
            result = PlainFileRead::NotPlain;
    }
    // errno is saved before close and restored after it, so a Failed result still carries the
    // read's own error.
    const int error = errno;
    ::close(fd);
    if (result != PlainFileRead::Done)
        bytes.clear();
    errno = error;
    return result;
}

bool IsOwnFileOrFolder(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && ownPlain(status, true);
}
