#pragma once

#include "platform/filedialogservice.h"

// File dialogs through QFileDialog.
class QtFileDialogService : public FileDialogService {
public:
    QString saveFileName(QWidget* owner, const QString& title, const QString& startFolder,
                         const QList<FileFilter>& filters) override;
    QString openFileName(QWidget* owner, const QList<FileFilter>& filters) override;
};
