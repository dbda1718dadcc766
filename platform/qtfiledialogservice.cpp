#include "platform/qtfiledialogservice.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStringList>
#include <QTreeView>
#include <algorithm>

namespace {

// QFileDialog takes "description (patterns)" entries.
QStringList qtFilters(const QList<FileFilter>& filters)
{
    QStringList entries;
    for (const FileFilter& f : filters)
        entries << QStringLiteral("%1 (%2)").arg(f.description, f.pattern.isEmpty() ? QStringLiteral("*") : f.pattern);
    return entries;
}

// The file chosen, or "" when the dialog was cancelled.
QString chosenFile(QFileDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// QFileSystemModel's columns: name, size, type, date modified.
enum FileListColumn { Size = 1, Type = 2, DateModified = 3 };

// The dialog's file list writes sizes and dates in the system's locale whatever the
// program's, and sizes in KiB: this list writes them in the program's locale, sizes as
// people read them there.
class ProgramLocaleFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != Size && index.column() != DateModified))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == DateModified)
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        if (files->isDir(file))
            return QString();
        return QLocale().formattedDataSize(files->size(file), 1, QLocale::DataSizeTraditionalFormat);
    }
};

} // namespace

std::unique_ptr<QFileDialog> QtFileDialogService::makeDialog(QWidget* owner, QFileDialog::AcceptMode mode,
                                                             const QString& title, const QString& startFolder,
                                                             const QList<FileFilter>& filters)
{
    auto dialog = std::make_unique<QFileDialog>(owner, title, startFolder);
    // Set first: the desktop's dialog has no file list of ours, and may speak another language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave) {
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    dialog->setNameFilters(qtFilters(filters));
    dialog->setProxyModel(new ProgramLocaleFileList(dialog.get()));
    // Qt sizes the type and date columns for English samples: make room for Chinese ones.
    if (QTreeView* list = dialog->findChild<QTreeView*>()) {
        const QFontMetrics metrics(list->font());
        const auto widen = [&](int column, const QString& sample) {
            const int width = metrics.horizontalAdvance(sample + QStringLiteral("  "));
            list->header()->resizeSection(column, std::max(list->header()->sectionSize(column), width));
        };
        widen(Type, QCoreApplication::translate("Platform", "纯文本文档"));
        widen(DateModified, QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)), QLocale::ShortFormat));
    }
    return dialog;
}

QString QtFileDialogService::saveFileName(QWidget* owner, const QString& title, const QString& startFolder,
                                          const QList<FileFilter>& filters)
{
    return chosenFile(*makeDialog(owner, QFileDialog::AcceptSave, title, startFolder, filters));
}

QString QtFileDialogService::openFileName(QWidget* owner, const QString& startFolder, const QList<FileFilter>& filters)
{
    return chosenFile(*makeDialog(owner, QFileDialog::AcceptOpen, QString(), startFolder, filters));
}
