/*
 * Copies a file by reading all of it into memory and handing the bytes to a writer from
 * atomicfile. The three public calls differ only in that writer: replace in one step, create where
 * nothing exists, or replace and sync to disk.
 */
#include "platform/filecopy.h"

#include <QCoreApplication>
#include <QFile>

#include "platform/atomicfile.h"

namespace {

Status copyWith(Status (*write)(const QString&, const QByteArray&), const QString& from, const QString& to)
{
    QFile source(from);
    QByteArray bytes;
    // The comma expression reads everything, then checks the device error, so a read that stops
    // partway fails instead of making a short copy.
    const bool read = source.open(QIODevice::ReadOnly) &&
                      (bytes = source.readAll(), source.error() == QFileDevice::NoError);
    if (!read)
        return Status::Error(QCoreApplication::translate("Platform", "不能读取文件：%1（%2）").arg(from, source.errorString()));
    return write(to, bytes);
}

} // namespace

Status CopyFileOver(const QString& from, const QString& to)
{
    return copyWith(WriteFileAtomically, from, to);
}

Status CopyToNewFile(const QString& from, const QString& to)
{
    return copyWith(WriteNewFile, from, to);
}

Status CopyFileDurably(const QString& from, const QString& to)
{
    return copyWith(WriteFileDurably, from, to);
}
