/*
 * Builds a folder under a hidden name beside its target and renames it into place only when it is
 * complete. begin checks the target and makes the hidden folder, and write and copy fill it.
 * finish syncs every entry, sets an existing target aside, moves the new folder in and deletes the
 * old one. The destructor removes the hidden folder unless finish succeeded.
 */
#include "editions/editionfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <sys/stat.h>

#include "platform/atomicfile.h"
#include "platform/systemerror.h"

namespace {

// Beside the target, so that the renames stay within one file system.
QString besideTarget(const QString& target, const char* what)
{
    const QFileInfo info(target);
    // Gives "<folder>/.<name>.<random, base 36>.<what>": the leading dot hides it, and the random
    // part keeps two such folders for one target apart.
    return info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
           QString::number(QRandomGenerator::global()->generate(), 36) + QLatin1Char('.') + QLatin1String(what);
}

bool rename(const QString& from, const QString& to)
{
    // POSIX rename, so a failure leaves its reason in errno for the message.
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

EditionFolder::~EditionFolder()
{
    if (!building_.isEmpty())
        QDir(building_).removeRecursively();
}

Status EditionFolder::begin(const QString& target, bool replace)
{
    target_ = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    if (QFileInfo(target_).isSymLink() || (QFileInfo::exists(target_) && !replace))
        return Status::Error(QCoreApplication::translate("Editions", "“%1”已经存在，没有写入。").arg(target_));
    if (QFileInfo::exists(target_) && !QFileInfo(target_).isDir())
        return Status::Error(QCoreApplication::translate("Editions", "“%1”不是文件夹，没有写入。").arg(target_));
    // Only the hidden folder is made, so a failure leaves no folder behind; the message names
    // the folder the user asked for.
    const QString building = besideTarget(target_, "writing");
    // mkdir makes one level only, so a missing parent fails here, and building_ is set only after
    // success.
    if (::mkdir(QFile::encodeName(building).constData(), 0777) != 0)
        return Status::Error(QCoreApplication::translate("Editions", "不能建立文件夹“%1”（%2）。").arg(target_, SystemErrorText(errno)));
    building_ = building;
    return Status::Ok();
}

Status EditionFolder::write(const QString& relative, const QByteArray& bytes)
{
    const QString path = building_ + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // errno is cleared first and read before close, so the message gives this write's own failure,
    // not a leftover one or one from closing.
    errno = 0;
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    const int error = errno;
    file.close();
    // A full write can still fail on close, so the file's error is checked after closing.
    if (written && file.error() == QFileDevice::NoError)
        return Status::Ok();
    return Status::Error(QCoreApplication::translate("Editions", "不能写入文件：%1（%2）")
                             .arg(QDir::cleanPath(target_ + QLatin1Char('/') + relative),
                                  error ? SystemErrorText(error) : file.errorString()));
}

Status EditionFolder::copy(const QString& from, const QString& relative)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return Status::Error(QCoreApplication::translate("Editions", "读不到文件“%1”。").arg(from));
    return write(relative, source.readAll());
}

Status EditionFolder::finish()
{
    // Everything written reaches the disk before the folder takes the target's name.
    QDirIterator written(building_, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QString path = written.next();
        if (!SyncToDisk(path)) {
            return Status::Error(QCoreApplication::translate("Editions", "不能写入文件：%1（%2）")
                                     .arg(target_ + path.mid(building_.size()), SystemErrorText(errno)));
        }
    }
    QString old;
    if (QFileInfo::exists(target_)) {
        // An existing target is only renamed aside, so a failed move can give it back its name.
        old = besideTarget(target_, "old");
        if (!rename(target_, old))
            return Status::Error(QCoreApplication::translate("Editions", "不能替换“%1”（%2）。").arg(target_, SystemErrorText(errno)));
    }
    if (Status placed = MoveIntoPlaceDurably(building_, target_); !placed) {
        if (!old.isEmpty() && QFileInfo::exists(building_))
            rename(old, target_);
        return placed;
    }
    // From here the hidden folder is the target, so the destructor has nothing left to clean up.
    building_.clear();
    if (!old.isEmpty())
        QDir(old).removeRecursively();
    return Status::Ok();
}
