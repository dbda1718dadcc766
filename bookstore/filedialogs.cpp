/*
 * Builds the program's file dialogs on the platform dialog service. Save dialogs turn a
 * bar-separated filter text into FileFilter pairs and clean the returned name; open dialogs pass a
 * ready-made filter list. Each kind remembers a folder in the shared FileDialogs object, LastDir
 * for saves and lastOpenFolder_ for opens, and the next dialog of that kind starts from it.
 * Dialogs() returns the one instance they share.
 */
#include "bookstore/filedialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QList>
#include <QStandardPaths>

#include "bookstore/workfolder.h"
#include "platform/services.h"

namespace {

// A filter text is bar-separated: descriptions and patterns alternate, and an empty
// description ends the list.
QList<FileFilter> FiltersFrom(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char('|'));
    QList<FileFilter> filters;
    // Stops at the first empty description, so "书本文件|*.gc||x" yields one filter. A final
    // description without a pattern gets an empty pattern from value().
    for (qsizetype i = 0; i < pieces.size() && !pieces[i].isEmpty(); i += 2)
        filters.append({pieces[i], pieces.value(i + 1)});
    return filters;
}

// The name with NULs removed and surrounding spaces (only spaces) trimmed.
QString CleanedName(QString name)
{
    // Only the space character is trimmed; tabs and other white space stay. For example, "  a b  "
    // becomes "a b".
    name.remove(QChar(0));
    qsizetype first = 0;
    qsizetype end = name.size();
    while (first < end && name[first] == QLatin1Char(' '))
        ++first;
    while (end > first && name[end - 1] == QLatin1Char(' '))
        --end;
    return name.mid(first, end - first);
}

// Every picture file the program reads: LoadPicture takes whatever Qt's reader knows. The
// usual ones first, as the dialog shows them.
QString PicturePatterns()
{
    QStringList suffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                            QStringLiteral("bmp"), QStringLiteral("gif")};
    // Formats already listed are skipped, so each suffix appears once. Each suffix then becomes a
    // "*." pattern, and the patterns are joined with spaces.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        if (!suffixes.contains(QString::fromLatin1(format)))
            suffixes << QString::fromLatin1(format);
    }
    for (QString& suffix : suffixes)
        suffix.prepend(QStringLiteral("*."));
    return suffixes.join(QLatin1Char(' '));
}

} // namespace

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to home when the documents location is unknown or is not an existing folder.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString FileDialogs::SaveFolderDialog(const QString& filter, const QString& start, const QString& title)
{
    // An empty filter selects the default for this kind of dialog; the other save dialogs follow
    // the same rule.
    return saveName(filter.isEmpty() ? QCoreApplication::translate("BookStore", "文件夹|*") : filter, start, title);
}

QString FileDialogs::SaveBookDialog(const QString& filter, const QString& start, const QString& title)
{
    return saveName(filter.isEmpty() ? QCoreApplication::translate("BookStore", "书本文件|*.gc") : filter, start, title);
}

QString FileDialogs::SavePictureDialog(const QString& filter, const QString& start, const QString& title)
{
    return saveName(filter.isEmpty() ? QCoreApplication::translate("BookStore", "JPEG 图片|*.jpg") : filter, start, title);
}

QString FileDialogs::SaveEditFileDialog(const QString& filter, const QString& start, const QString& title)
{
    return saveName(filter.isEmpty() ? QCoreApplication::translate("BookStore", "编辑文件|*.bj") : filter, start, title);
}

QString FileDialogs::saveName(const QString& filter, const QString& start, const QString& title)
{
    QString startFolder = start;
    // Only the exact text "LastPath" is special; any other start is used as given.
    if (start == QLatin1String("LastPath"))
        startFolder = LastDir.isEmpty() ? DocumentsFolder() : LastDir;

    const QString name = CleanedName(
        Services::fileDialogs().saveFileName(nullptr, title, startFolder, FiltersFrom(filter)));
    // The next save dialog opens where the user chose this name.
    LastDir = FolderOf(name);
    return name;
}

QString FileDialogs::OpenBookDialog(QWidget* owner)
{
    return openName(owner, {{QCoreApplication::translate("BookStore", "书本文件"), QStringLiteral("*.gc")}});
}

QString FileDialogs::OpenReaderBookDialog(QWidget* owner)
{
    return openName(owner, {{QCoreApplication::translate("BookStore", "书本文件"), QStringLiteral("*.gc")}});
}

QString FileDialogs::OpenMovieDialog(QWidget* owner)
{
    return openName(owner, {{QCoreApplication::translate("BookStore", "Flash 动画"), QStringLiteral("*.swf")}});
}

QString FileDialogs::OpenPictureDialog(QWidget* owner)
{
    return openName(owner, {{QCoreApplication::translate("BookStore", "图片文件"), PicturePatterns()}});
}

QString FileDialogs::OpenTextDialog(QWidget* owner)
{
    return openName(owner, {{QCoreApplication::translate("BookStore", "文本文件"), QStringLiteral("*.txt")}});
}

QString FileDialogs::OpenEditFileDialog(QWidget* owner)
{
    return openName(owner, {{QCoreApplication::translate("BookStore", "编辑文件"), QStringLiteral("*.bj")}});
}

QString FileDialogs::openName(QWidget* owner, const QList<FileFilter>& filters)
{
    // The first open dialog of the run starts in the documents folder.
    const QString start = lastOpenFolder_.isEmpty() ? DocumentsFolder() : lastOpenFolder_;
    OpenDialogFile = Services::fileDialogs().openFileName(owner, start, filters);
    OpenDialogTitle = QFileInfo(OpenDialogFile).fileName();
    // The next open dialog starts where this one found its file; a cancel changes nothing.
    if (!OpenDialogFile.isEmpty())
        lastOpenFolder_ = FolderOf(OpenDialogFile);
    return OpenDialogFile;
}

FileDialogs& Dialogs()
{
    // A function-local static: built on the first call and shared by every later one.
    static FileDialogs dialogs;
    return dialogs;
}
