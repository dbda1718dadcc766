#include "platform/atomicfile.h"

#include <filesystem>
#include <system_error>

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

} // namespace

// No fsync: the rename already keeps a crashing program from leaving half a file, and
// waiting for the disk would make every page write several times slower.
Status WriteFileAtomically(const QString& path, const QByteArray& bytes)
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
    std::filesystem::rename(QFile::encodeName(temporary.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error) {
        temporary.remove();
        return writeFailed(path, QString::fromStdString(error.message()));
    }
    return Status::Ok();
}
