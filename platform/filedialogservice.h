#pragma once

#include <QList>
#include <QString>

class QWidget;

// One entry of a file dialog's type list: what the files are, "书本文件", and their patterns,
// "*.gc"; the dialog shows "书本文件 (*.gc)". An empty pattern is a description without files
// to match.
struct FileFilter {
    QString description;
    QString pattern;
};

// Asks the user for file names. Both calls return an empty text when cancelled.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;

    // A name for something new; the file need not exist.
    virtual QString saveFileName(QWidget* owner, const QString& title, const QString& startFolder,
                                 const QList<FileFilter>& filters) = 0;
    // An existing file.
    virtual QString openFileName(QWidget* owner, const QString& startFolder, const QList<FileFilter>& filters) = 0;
};
