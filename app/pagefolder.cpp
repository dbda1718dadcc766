/*
 * Writes a book's pages as "ye<n>.jpg" files, with "ye<n>.json" text layers beside them, into a
 * folder, choosing how by what the folder already holds. whatIsIn sorts a folder's entries into
 * page or layer files and others; extractWhole builds everything in a hidden folder beside the
 * target and swaps it in, while extractAmongOthers writes in place and removes its files on
 * failure. PageNumberOf parses the page file names that extract writes and pack reads.
 */
#include "app/pagefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "editions/editionfolder.h"

namespace {

enum class Holds { NoPages, OnlyPages, PagesAndOtherFiles };

// A page file or the text layer an extraction writes beside it.
bool isPageOrLayerFile(const QString& name)
{
    // The same number rule as page names: 0, or 1 to 5 digits without a leading zero, so
    // "ye07.json" and "ye123456.json" count as other files.
    static const QRegularExpression layerName(QStringLiteral("^ye(0|[1-9][0-9]{0,4})\\.json$"));
    return PageNumberOf(name) || layerName.match(name).hasMatch();
}

Holds whatIsIn(const QString& folder)
{
    bool pages = false, others = false;
    // Hidden and system entries are listed too, so nothing is overlooked in a folder that may be
    // replaced whole.
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        (isPageOrLayerFile(name) && QFileInfo(folder + QLatin1Char('/') + name).isFile() ? pages : others) = true;
    if (!pages)
        return Holds::NoPages;
    return others ? Holds::PagesAndOtherFiles : Holds::OnlyPages;
}

// Extracts into a hidden folder beside target that then replaces it.
Status extractWhole(const BookFile& book, qint16 lastPage, const QString& target, ExtractReport& report)
{
    EditionFolder folder;
    Status s = folder.begin(target, true);
    if (s)
        s = ExtractPages(book, lastPage, folder.path() + QLatin1Char('/'), {PageFileName}, report);
    if (s)
        s = ExtractTextLayers(book, lastPage, folder.path() + QLatin1Char('/'), {LayerFileName}, StaleLayers::Keep);
    if (s)
        s = folder.finish();
    // When no hidden folder was made, the message has no path in it to replace.
    if (s || folder.path().isEmpty())
        return s;
    // The user knows the pages by the folder asked for.
    return Status::Error(QString(s.message()).replace(folder.path(), QDir::cleanPath(QFileInfo(target).absoluteFilePath())));
}

// Extracts into a folder that holds no pages; a failure takes the pages written away again.
Status extractAmongOthers(const BookFile& book, qint16 lastPage, const QString& folder, ExtractReport& report)
{
    Status s = ExtractPages(book, lastPage, folder + QLatin1Char('/'), {PageFileName}, report);
    if (s)
        s = ExtractTextLayers(book, lastPage, folder + QLatin1Char('/'), {LayerFileName}, StaleLayers::Keep);
    if (!s) {
        // This runs only for a folder that held no page or layer files, so every such name from 0
        // to lastPage can only be one this extraction wrote.
        for (int page = 0; page <= lastPage; ++page) {
            QFile::remove(folder + QLatin1Char('/') + PageFileName(page));
            QFile::remove(folder + QLatin1Char('/') + LayerFileName(page));
        }
    }
    return s;
}

} // namespace

std::optional<int> PageNumberOf(const QString& fileName)
{
    // "ye0.jpg" gives 0 and "ye12.jpg" gives 12; "ye012.jpg" and "ye.jpg" give nullopt, and five
    // digits at most keep the number under 100000.
    static const QRegularExpression pageName(QStringLiteral("^ye(0|[1-9][0-9]{0,4})\\.jpg$"));
    const QRegularExpressionMatch m = pageName.match(fileName);
    return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
}

Status ExtractIntoFolder(const BookFile& book, qint16 lastPage, const QString& folder, ExtractReport& report)
{
    const QFileInfo target(folder);
    // The parent folder is made first; the hidden sibling folder of extractWhole needs it.
    if (!QDir().mkpath(target.absolutePath()))
        return Status::Error(QCoreApplication::translate("Program", "不能建立文件夹“%1”。").arg(target.absolutePath()));
    if (target.exists() && !target.isDir())
        return Status::Error(QCoreApplication::translate("Program", "“%1”不是文件夹，没有写入。").arg(folder));
    if (!target.exists())
        return extractWhole(book, lastPage, folder, report);
    // For example, a folder holding ye0.jpg and ye0.json is replaced whole, one holding only
    // notes.txt gets the pages added, and one holding ye0.jpg and notes.txt is refused.
    switch (whatIsIn(folder)) {
    case Holds::OnlyPages:
        return extractWhole(book, lastPage, folder, report);
    case Holds::NoPages:
        return extractAmongOthers(book, lastPage, folder, report);
    case Holds::PagesAndOtherFiles:
        break;
    }
    return Status::Error(QCoreApplication::translate("Program", "文件夹“%1”里已有页面文件和别的文件，没有写入：请换一个文件夹，或先删去其中的页面文件。")
                             .arg(folder));
}
