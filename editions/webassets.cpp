/*
 * Locates the web assets beside the program's folder, accepting that folder only when index.html
 * is in it.
 */
#include "editions/webassets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString WebAssetsFolder()
{
    const QString folder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/folvenn/web"));
    return QFileInfo::exists(folder + QStringLiteral("/index.html")) ? folder : QString();
}
