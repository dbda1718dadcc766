#include "platform/qtfiledialogservice.h"

#include <QFileDialog>
#include <QStringList>

namespace {

// QFileDialog takes "description (patterns)" entries joined by ";;".
// A description that already ends in its pattern list is passed as it is.
QString qtFilterText(const QList<FileFilter>& filters)
{
    QStringList entries;
    for (const FileFilter& f : filters) {
        const QString pattern = f.pattern.isEmpty() ? QStringLiteral("*") : f.pattern;
        if (f.description.endsWith(QLatin1Char(')')) && f.description.contains(pattern))
            entries << f.description;
        else
            entries << QStringLiteral("%1 (%2)").arg(f.description, pattern);
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace

QString QtFileDialogService::saveFileName(QWidget* owner, const QString& title,
                                          const QString& startFolder, const QList<FileFilter>& filters)
{
    // No overwrite prompt: the callers test for existing names themselves.
    return QFileDialog::getSaveFileName(owner, title, startFolder, qtFilterText(filters), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtFileDialogService::openFileName(QWidget* owner, const QList<FileFilter>& filters)
{
    return QFileDialog::getOpenFileName(owner, QString(), QString(), qtFilterText(filters));
}
