#include "bookstore/workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "platform/atomicfile.h"

namespace {
const QString kWorkFolderName = QStringLiteral("dzs");

// Adds the work folder's name to the folder's ".hidden" list once.
void hideInFileManagers(const QString& bookDir)
{
    const QString listPath = bookDir + QStringLiteral("/.hidden");
    QFile list(listPath);
    QByteArray names;
    if (list.open(QIODevice::ReadOnly))
        names = list.readAll();
    list.close();
    if (names.split('\n').contains(kWorkFolderName.toUtf8()))
        return;
    if (!names.isEmpty() && !names.endsWith('\n'))
        names += '\n';
    WriteFileAtomically(listPath, names + kWorkFolderName.toUtf8() + '\n');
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
    // remove_all removes symbolic links themselves and does not descend through them.
    fs::remove_all(folder, error);
    return !error && !fs::exists(fs::symlink_status(folder, error));
}

QString FolderOf(const QString& path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}
