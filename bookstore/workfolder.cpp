#include "bookstore/workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "bookstore/workfolderowner.h"
#include "platform/atomicfile.h"

namespace {
const QString kWorkFolderName = QStringLiteral("dzs");

// A ".hidden" list is a few names; anything longer is not one we should rewrite.
constexpr qint64 kHiddenListLimit = 16 * 1024;

// The ".hidden" list of a folder, read without following a link or waiting on a pipe. Empty
// when there is none; nothing when it is anything but a small regular file, which is then
// left alone.
std::optional<QByteArray> readHiddenList(const QString& listPath)
{
    const int fd = ::open(QFile::encodeName(listPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    std::optional<QByteArray> names;
    struct stat status = {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kHiddenListLimit) {
        QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n <= 0)
                break;
            got += n;
        }
        if (got == bytes.size())
            names = bytes;
    }
    ::close(fd);
    return names;
}

// Adds the work folder's name to the folder's ".hidden" list once.
void hideInFileManagers(const QString& bookDir)
{
    const QString listPath = bookDir + QStringLiteral("/.hidden");
    const std::optional<QByteArray> list = readHiddenList(listPath);
    if (!list)
        return;
    QByteArray names = *list;
    if (names.split('\n').contains(kWorkFolderName.toUtf8()))
        return;
    if (!names.isEmpty() && !names.endsWith('\n'))
        names += '\n';
    WriteFileAtomically(listPath, names + kWorkFolderName.toUtf8() + '\n');
}

// Takes the work folder's name out of the folder's ".hidden" list once the work folder is
// gone; a list left with no names goes too.
void unhideInFileManagers(const QString& bookDir)
{
    const QString listPath = bookDir + QStringLiteral("/.hidden");
    const std::optional<QByteArray> list = readHiddenList(listPath);
    if (!list || list->isEmpty())
        return;
    QList<QByteArray> names = list->split('\n');
    if (names.removeAll(kWorkFolderName.toUtf8()) == 0)
        return;
    QByteArray kept = names.join('\n').trimmed();
    if (kept.isEmpty()) {
        QFile::remove(listPath);
        return;
    }
    WriteFileAtomically(listPath, kept + '\n');
}
} // namespace

QString PageFileName(int page)
{
    return QStringLiteral("ye%1.jpg").arg(page);
}

QString PristineFileName(int page)
{
    return QStringLiteral("ye%1W.jpg").arg(page);
}

QString WorkDirOf(const QString& bookDir)
{
    return bookDir + QLatin1Char('/') + kWorkFolderName + QLatin1Char('/');
}

bool PrepareWorkFolder(const QString& bookDir, bool hidden)
{
    const QString folder = bookDir + QLatin1Char('/') + kWorkFolderName;
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return false;
    if (hidden)
        hideInFileManagers(bookDir);
    return true;
}

bool DeleteFolder(const QString& path)
{
    namespace fs = std::filesystem;
    const QString cleaned = QDir::cleanPath(path);
    if (QFileInfo(cleaned).fileName() != kWorkFolderName)
        return false;
    const fs::path folder(QFile::encodeName(cleaned).toStdString());
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error)))
        return false;
    // The owner record goes last: a folder cut off half-way through being deleted still says
    // whose it was. remove_all removes symbolic links themselves and does not descend through them.
    const fs::path owner(QFile::encodeName(WorkFolderOwnerFile(cleaned + QLatin1Char('/'))).toStdString());
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path() != owner)
            fs::remove_all(entry.path(), error);
    }
    fs::remove_all(folder, error);
    const bool gone = !error && !fs::exists(fs::symlink_status(folder, error));
    if (gone)
        unhideInFileManagers(QFileInfo(cleaned).path());
    return gone;
}

QString FolderOf(const QString& path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}
