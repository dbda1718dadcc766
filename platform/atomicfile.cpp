#include "platform/atomicfile.h"

#include <fcntl.h>
#include <filesystem>
#include <stdio.h>
#include <system_error>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

Status writeFailed(const QString& path, const QString& reason)
{
    return Status::Error(QStringLiteral("不能写入文件：%1（%2）").arg(path, reason));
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
    const QFileInfo target(path);
    const bool exchange = scratch && target.isFile() && !target.isSymLink();
    if (exchange && renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        ::unlink(from.constData());
        return true;
    }
    // No file to exchange with, or a file system that cannot exchange names.
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    return !error;
}

// No fsync: the rename already keeps a crashing program from leaving half a file, and
// waiting for the disk would make every page write several times slower.
Status writeThroughTemporary(const QString& path, const QByteArray& bytes, bool scratch)
{
    QFile temporary(temporaryNameFor(path));
    if (!temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return writeFailed(path, temporary.errorString());
    const bool written = temporary.write(bytes) == bytes.size() && temporary.flush();
    const QString reason = temporary.errorString();
    temporary.close();
    if (!written) {
        temporary.remove();
        return writeFailed(path, reason);
    }
    std::error_code error;
    if (!moveIntoPlace(temporary.fileName(), path, scratch, error)) {
        temporary.remove();
        return writeFailed(path, QString::fromStdString(error.message()));
    }
    return Status::Ok();
}

} // namespace

Status WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    return writeThroughTemporary(path, bytes, false);
}

Status WriteScratchFileAtomically(const QString& path, const QByteArray& bytes)
{
    return writeThroughTemporary(path, bytes, true);
}
