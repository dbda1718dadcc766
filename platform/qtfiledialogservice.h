#pragma once

#include <QFileDialog>
#include <memory>

#include "platform/filedialogservice.h"

// File dialogs through Qt's own QFileDialog rather than the desktop's, so that they speak the
// program's language whatever the desktop speaks: Qt's texts in Chinese, sizes and dates in
// the program's locale.
class QtFileDialogService : public FileDialogService {
public:
    QString saveFileName(QWidget* owner, const QString& title, const QString& startFolder,
                         const QList<FileFilter>& filters) override;
    QString openFileName(QWidget* owner, const QString& startFolder, const QList<FileFilter>& filters) override;

    // The dialog the calls show, built and not yet shown: for saving a name that need not
    // exist, without asking about one that does (the callers test for existing names
    // themselves), or for opening an existing file.
    static std::unique_ptr<QFileDialog> makeDialog(QWidget* owner, QFileDialog::AcceptMode mode, const QString& title,
                                                   const QString& startFolder, const QList<FileFilter>& filters);
};
