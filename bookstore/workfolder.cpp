#include "bookstore/workfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <optional>

#include "bookstore/workfolderowner.h"
#include "platform/atomicfile.h"
#include "platform/plainfile.h"

namespace {
const QString kWorkFolderName = QStringLiteral("dzs");

// A ".hidden" list is a few names; anything longer is not one we should rewrite.
constexpr qint64 kHiddenListLimit = 16 * 1024;

// The ".hidden" list of a folder, read without following a link or waiting on a pipe. Empty
// when there is none; nothing when it is anything but a small regular file, which is then
// left alone.
std::optional<QByteArray> readHiddenList(const QString& listPath)
{
    QByteArray names;
    switch (ReadPlainFile(listPath, names, kHiddenListLimit)) {
    case PlainFileRead::Done:
        return names;
    case PlainFileRead::Missing:
        return QByteArray();
    default:
        return std::nullopt;
    }
}

// The first entry in folder, or below it, that is not a folder or regular file of this user:
// a link planted there would have the book's pages written, read or deleted somewhere else.
std::optional<QString> foreignEntryIn(const QString& folder)
{
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (!IsOwnFileOrFolder(path))
            return path;
    }
    return std::nullopt;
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

QString LayerFileName(int page)
{
    return QStringLiteral("ye%1.json").arg(page);
}

QString PristineLayerFileName(int page)
{
    return QStringLiteral("ye%1W.json").arg(page);
}

QString WorkDirOf(const QString& bookDir)
{
    return bookDir + QLatin1Char('/') + kWorkFolderName + QLatin1Char('/');
}

bool WorkFolderHoldsPages(const QString& workDir)
{
    return !QDir(workDir).entryList({QStringLiteral("ye*")}, QDir::Files).isEmpty();
}

Status PrepareWorkFolder(const QString& bookDir, bool hidden)
{
    const QString folder = bookDir + QLatin1Char('/') + kWorkFolderName;
    const QFileInfo found(folder);
    if (!found.exists() && !found.isSymLink()) {
        if (!QDir().mkdir(folder))
            return Status::Error(QCoreApplication::translate("BookStore", "不能建立工作文件夹“%1”。").arg(folder));
    } else if (!IsOwnFileOrFolder(folder) || !found.isDir()) {
        return Status::Error(QCoreApplication::translate("BookStore", "工作文件夹“%1”不是你自己的普通文件夹（比如是一个链接），Folvenn 不会用它，"
                                            "也不会动它。请把它移走后再打开这本书。")
                                 .arg(folder));
    } else if (const std::optional<QString> foreign = foreignEntryIn(folder)) {
        return Status::Error(QCoreApplication::translate("BookStore", "工作文件夹里的“%1”不是你自己的普通文件（比如是一个链接），Folvenn 不会用它，"
                                            "也不会动它。请把它移走后再打开这本书。")
                                 .arg(*foreign));
    }
    if (hidden)
        hideInFileManagers(bookDir);
    return Status::Ok();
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
