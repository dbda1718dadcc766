#include "bookstore/filedialogs.h"

#include <QFileInfo>
#include <QList>

#include "bookstore/programfolder.h"
#include "bookstore/workfolder.h"
#include "platform/services.h"

namespace {

// A filter text is bar-separated: descriptions and patterns alternate, and an empty
// description ends the list.
QList<FileFilter> FiltersFrom(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char('|'));
    QList<FileFilter> filters;
    for (qsizetype i = 0; i < pieces.size() && !pieces[i].isEmpty(); i += 2)
        filters.append({pieces[i], pieces.value(i + 1)});
    return filters;
}

// The name with NULs removed and surrounding spaces (only spaces) trimmed.
QString CleanedName(QString name)
{
    name.remove(QChar(0));
    qsizetype first = 0;
    qsizetype end = name.size();
    while (first < end && name[first] == QLatin1Char(' '))
        ++first;
    while (end > first && name[end - 1] == QLatin1Char(' '))
        --end;
    return name.mid(first, end - first);
}

} // namespace

QString FileDialogs::SaveFolderDialog(const QString& filter, const QString& start, const QString& title)
{
    return saveName(filter.isEmpty() ? QStringLiteral("新书文件夹名") : filter, start, title);
}

QString FileDialogs::SaveBookDialog(const QString& filter, const QString& start, const QString& title)
{
    return saveName(filter.isEmpty() ? QStringLiteral("请输入新书名|*.gc") : filter, start, title);
}

QString FileDialogs::SavePictureDialog(const QString& filter, const QString& start, const QString& title)
{
    return saveName(filter.isEmpty() ? QStringLiteral("请输入新图片名|*.jpg") : filter, start, title);
}

QString FileDialogs::SaveEditFileDialog(const QString& filter, const QString& start, const QString& title)
{
    return saveName(filter.isEmpty() ? QStringLiteral("请输入新编辑文件名|*.bj") : filter, start, title);
}

QString FileDialogs::saveName(const QString& filter, const QString& start, const QString& title)
{
    QString startFolder = start;
    if (start == QLatin1String("LastPath"))
        startFolder = LastDir.isEmpty() ? ProgramFolder() : LastDir;

    const QString name = CleanedName(
        Services::fileDialogs().saveFileName(nullptr, title, startFolder, FiltersFrom(filter)));
    // The next save dialog opens where the user chose this name.
    LastDir = FolderOf(name);
    return name;
}

QString FileDialogs::OpenBookDialog(QWidget* owner)
{
    return openName(owner, {{QStringLiteral("工程文件?(*.gc)"), QStringLiteral("*.gc")}});
}

QString FileDialogs::OpenReaderBookDialog(QWidget* owner)
{
    return openName(owner, {{QStringLiteral("文件?(*.gc)"), QStringLiteral("*.gc")}});
}

QString FileDialogs::OpenMovieDialog(QWidget* owner)
{
    return openName(owner, {{QStringLiteral("工程文件?(*.swf)"), QStringLiteral("*.swf")}});
}

QString FileDialogs::OpenPictureDialog(QWidget* owner)
{
    // JPEG first, as books have always offered; every other format the program reads after it.
    return openName(owner, {{QStringLiteral("文本文件?(*.jpg)"), QStringLiteral("*.jpg")},
                            {QStringLiteral("图片文件?(*.png *.bmp *.gif *.jpeg *.svg)"),
                             QStringLiteral("*.png *.bmp *.gif *.jpeg *.svg")}});
}

QString FileDialogs::OpenTextDialog(QWidget* owner)
{
    return openName(owner, {{QStringLiteral("文本文件?(*.txt)"), QStringLiteral("*.txt")}});
}

QString FileDialogs::OpenEditFileDialog(QWidget* owner)
{
    return openName(owner, {{QStringLiteral("编辑文件?(*.bj)"), QStringLiteral("*.bj")}});
}

QString FileDialogs::openName(QWidget* owner, const QList<FileFilter>& filters)
{
    OpenDialogFile = Services::fileDialogs().openFileName(owner, filters);
    OpenDialogTitle = QFileInfo(OpenDialogFile).fileName();
    return OpenDialogFile;
}

FileDialogs& Dialogs()
{
    static FileDialogs dialogs;
    return dialogs;
}
