#include "platform/filecopy.h"

#include <QFile>

#include "platform/atomicfile.h"

Status CopyFileOver(const QString& from, const QString& to)
{
    QFile source(from);
    QByteArray bytes;
    const bool read = source.open(QIODevice::ReadOnly) &&
                      (bytes = source.readAll(), source.error() == QFileDevice::NoError);
    if (!read)
        return Status::Error(QStringLiteral("不能读取文件：%1（%2）").arg(from, source.errorString()));
    return WriteFileAtomically(to, bytes);
}
