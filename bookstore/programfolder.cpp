/*
 * Finds the per-user program folder from FOLVENN_HOME or a home-folder default, absolute, cleaned
 * and created, and the template book inside it.
 */
#include "bookstore/programfolder.h"

#include <QDir>

QString ProgramFolder()
{
    QString folder = qEnvironmentVariable("FOLVENN_HOME");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share/folvenn");
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    QDir().mkpath(folder);
    return folder;
}

QString TemplateBookPath()
{
    return ProgramFolder() + QStringLiteral("/mhdzs");
}
