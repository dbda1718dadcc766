#pragma once

#include <QString>

#include "platform/filedialogservice.h"

class QWidget;

// The program's file dialogs and what they share for the whole run: the place the
// save-name dialogs start next and the last open dialog's choice. Nothing of it is
// stored anywhere; tests start afresh with `Dialogs() = FileDialogs()`.
class FileDialogs {
public:
    // Where the next save-name dialog starts when asked for "LastPath"; empty means
    // the user's documents folder.
    QString LastDir;
    // The open dialogs' result: the chosen file's full path and its name alone.
    // Both are empty after a cancel.
    QString OpenDialogFile;
    QString OpenDialogTitle;

    // Save-name dialogs: a name for something new, or "" when cancelled. `filter` is
    // "description|pattern|…", empty for the dialog's own; a `start` of "LastPath"
    // starts in the remembered place. The name comes back without an added extension.
    QString SaveFolderDialog(const QString& filter, const QString& start, const QString& title);
    QString SaveBookDialog(const QString& filter, const QString& start, const QString& title);
    QString SavePictureDialog(const QString& filter, const QString& start, const QString& title);
    QString SaveEditFileDialog(const QString& filter, const QString& start, const QString& title);

    // Open dialogs for an existing file; each returns OpenDialogFile. They start in the
    // folder of the last file chosen in one of them, the first in the documents folder.
    QString OpenBookDialog(QWidget* owner);
    QString OpenReaderBookDialog(QWidget* owner);
    QString OpenMovieDialog(QWidget* owner);
    QString OpenPictureDialog(QWidget* owner);
    QString OpenTextDialog(QWidget* owner);
    QString OpenEditFileDialog(QWidget* owner);

private:
    QString saveName(const QString& filter, const QString& start, const QString& title);
    QString openName(QWidget* owner, const QList<FileFilter>& filters);

    QString lastOpenFolder_;
};

// The one set of dialogs of the program.
FileDialogs& Dialogs();

// Where a dialog starts that has no place of its own yet: the user's documents folder, or the
// home folder when there is none. Never the program folder, which is hidden and holds nothing
// of the user's.
QString DocumentsFolder();
