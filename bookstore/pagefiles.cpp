/*
 * Moves pages between a book file and a work folder. Extraction walks the stored pages once and
 * writes each one under every name the namers give. A later name is a hard link to the first file
 * where possible. Rows a book lacks become blank pages, and ExtractReport records them. Text
 * layers go to JSON files beside the pictures. Saving runs the other way: BookFile::savePages or
 * savePageChanges pulls each page and layer back through PageSource callbacks that read the
 * folder's files.
 */
#include "bookstore/pagefiles.h"

#include <QCoreApplication>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QImage>
#include <QStringList>

#include "bookstore/pagelayers.h"
#include "bookstore/workfolder.h"
#include "platform/atomicfile.h"
#include "platform/jpegencoder.h"
#include "platform/pagesize.h"
#include "platform/plainfile.h"

namespace {
// Joins with the translated separator, so pages {3, 7} become "3、7" where the program speaks
// Chinese.
QString pageNumbers(const QList<int>& pages)
{
    QStringList numbers;
    for (int page : pages)
        numbers << QString::number(page);
    return numbers.join(QCoreApplication::translate("BookStore", "、"));
}
} // namespace

// Gives one line for each non-empty list, joined by newlines; it is empty when both lists are.
QString ExtractReport::damageMessage() const
{
    QStringList told;
    if (!blankPages.isEmpty()) {
        told << QCoreApplication::translate("BookStore", "书本文件已损坏：只存有 %1 页，缺少的第 %2 页已换成空白页。")
                    .arg(storedPages)
                    .arg(pageNumbers(blankPages));
    }
    if (!notPictures.isEmpty())
        told << QCoreApplication::translate("BookStore", "书本文件已损坏：第 %1 页不是图片，已换成空白页。").arg(pageNumbers(notPictures));
    return told.join(QLatin1Char('\n'));
}

// Empty when nothing lies past the last page, so callers can test the text with isEmpty().
QString ExtractReport::pagesPastLastMessage() const
{
    if (pagesPastLast == 0)
        return {};
    return QCoreApplication::translate("BookStore", "书本文件里多存了 %1 页，超出了书的页数：存储书本时这 %1 页不会保存。")
        .arg(pagesPastLast);
}

// The page is built and encoded afresh on each call, at the page size and JPEG quality from
// pagesize.h.
QByteArray BlankPageJpeg()
{
    QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QByteArray bytes;
    int errorStatus = 0;
    defaultJpegEncoder().encode(page, kPageJpegQuality, bytes, errorStatus);
    return bytes;
}

namespace {
// Page files are only ever replaced whole, never written in place, so the names after the first
// can share its file: a pristine copy costs no second write until one of them is replaced.
bool shareFile(const QString& from, const QString& to)
{
    // link() fails when the target exists, so any earlier file under that name is removed first.
    const QByteArray target = QFile::encodeName(to);
    ::unlink(target.constData());
    // False when no link can be made, for example across file systems; writePage then writes a
    // copy of its own.
    return ::link(QFile::encodeName(from).constData(), target.constData()) == 0;
}

Status writePage(const QString& folder, std::initializer_list<PageNamer> namers, int page,
                 const QByteArray& bytes)
{
    // The path last written in full, which later names link to; it is empty until the first write,
    // so the first name is always written.
    QString first;
    for (PageNamer name : namers) {
        const QString path = folder + name(page);
        if (!first.isEmpty() && shareFile(first, path))
            continue;
        if (Status s = WriteScratchFileAtomically(path, bytes); !s)
            return s;
        first = path;
    }
    return Status::Ok();
}
} // namespace

Status ExtractPages(const BookFile& book, qint16 lastPage, const QString& folder,
                    std::initializer_list<PageNamer> namers, ExtractReport& report)
{
    // Reset so counts from an earlier call do not carry over.
    report = ExtractReport();
    Status status = book.walkPages([&](int page, const QByteArray& bytes) {
        // Rows past lastPage are only counted; none is written.
        if (page > lastPage) {
            ++report.pagesPastLast;
            return Status::Ok();
        }
        // Holds the last walked page plus one. With lastPage 4 and rows 0 to 2 walked, storedPages
        // is 3, and the loop below writes pages 3 and 4 blank and lists them.
        report.storedPages = page + 1;
        return writePage(folder, namers, page, bytes);
    });
    if (!status)
        return status;

    // The blank page is encoded only when some page will need it.
    const QByteArray blank = report.storedPages <= lastPage ? BlankPageJpeg() : QByteArray();
    for (int page = report.storedPages; page <= lastPage; ++page) {
        if (Status s = writePage(folder, namers, page, blank); !s)
            return s;
        report.blankPages.append(page);
    }
    return Status::Ok();
}

Status ExtractTextLayers(const BookFile& book, qint16 lastPage, const QString& folder,
                         std::initializer_list<PageNamer> namers, StaleLayers stale)
{
    // Read once, not asked page by page: most pages of most books have no words.
    QSet<QString> left;
    // With Keep the set stays empty, so the cleanup loop below removes nothing.
    if (stale == StaleLayers::Remove) {
        // QDir::System also lists special files and dangling links that match the pattern, so they
        // are cleared as well.
        const QStringList present = QDir(folder).entryList({QStringLiteral("ye*.json")}, QDir::Files | QDir::System);
        left = QSet<QString>(present.cbegin(), present.cend());
    }
    Status status = book.walkTextLayers([&](int page, const QByteArray& json) {
        if (page > lastPage)
            return Status::Ok();
        TextLayer layer;
        TextLayerFromJson(json, layer);
        for (PageNamer name : namers) {
            if (Status s = WritePageLayer(folder + name(page), layer); !s)
                return s;
            // A name the book wrote is no longer stale; what stays in left are layer files for
            // pages without words.
            left.remove(name(page));
        }
        return Status::Ok();
    });
    // An empty layer makes WritePageLayer delete the file. The loop stops at the first failure,
    // including a failed walk.
    for (const QString& name : std::as_const(left)) {
        if (!status)
            break;
        status = WritePageLayer(folder + name, {});
    }
    return status;
}

namespace {
// The page's picture under each of pictureNames and the book's words for it under each of
// layerNames.
Status writeStoredPage(const BookFile& book, int page, const QByteArray& bytes, const QString& folder,
                       std::initializer_list<PageNamer> pictureNames, std::initializer_list<PageNamer> layerNames)
{
    // The picture is written first; if that fails, the page's words are not read.
    if (Status s = writePage(folder, pictureNames, page, bytes); !s)
        return s;
    QByteArray json;
    // A page without words gives an empty layer, which WritePageLayer removes rather than writes.
    if (Status s = book.readTextLayer(page, json); !s)
        return s;
    TextLayer layer;
    TextLayerFromJson(json, layer);
    for (PageNamer name : layerNames) {
        if (Status s = WritePageLayer(folder + name(page), layer); !s)
            return s;
    }
    return Status::Ok();
}
} // namespace

// Writes only the editing names, with no pristine copy.
Status ExtractPage(const BookFile& book, const BookFile::PageRows& rows, int page, const QString& folder)
{
    QByteArray bytes;
    if (Status s = book.readPage(rows, page, bytes); !s)
        return s;
    return writeStoredPage(book, page, bytes, folder, {PageFileName}, {LayerFileName});
}

Status WriteEditorPage(const BookFile& book, int page, const QByteArray& bytes, const QString& folder)
{
    return writeStoredPage(book, page, bytes, folder, {PageFileName, PristineFileName},
                           {LayerFileName, PristineLayerFileName});
}

// Stops at the first file it cannot remove and leaves the rest in place.
Status RemovePageFiles(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("ye*.jpg"), QStringLiteral("ye*.json")},
                                             QDir::Files | QDir::System)) {
        if (!dir.remove(name))
            return Status::Error(QCoreApplication::translate("BookStore", "不能清空工作文件夹“%1”。").arg(folder));
    }
    return Status::Ok();
}

Status ReadPageFile(const QString& folder, int page, QByteArray& bytes)
{
    const QString path = folder + PageFileName(page);
    // Missing, Failed and any other result fall to the "cannot read" message.
    switch (ReadPlainFile(path, bytes)) {
    case PlainFileRead::Done:
        return Status::Ok();
    case PlainFileRead::NotPlain:
        return Status::Error(QCoreApplication::translate("BookStore", "第 %1 页的页面文件“%2”不是你自己的普通文件（比如是一个链接），书本没有保存。")
                                 .arg(page)
                                 .arg(path));
    default:
        return Status::Error(QCoreApplication::translate("BookStore", "读不到第 %1 页的页面文件“%2”，书本没有保存。").arg(page).arg(path));
    }
}

Status ReadLayerFile(const QString& folder, int page, QByteArray& json)
{
    // The layer is parsed and serialized again, so the book stores only what TextLayer keeps, and
    // an empty layer is stored as empty JSON.
    TextLayer layer;
    if (Status s = ReadPageLayer(folder + LayerFileName(page), layer); !s)
        return Status::Error(s.message() + QCoreApplication::translate("BookStore", "书本没有保存。"));
    // Written afresh: only what a layer holds goes into the book.
    json = layer.isEmpty() ? QByteArray() : TextLayerToJson(layer);
    return Status::Ok();
}

namespace {
// The lambdas capture folder by value, so the sources still work after the caller's string is
// gone.
BookFile::PageSource pageFilesIn(const QString& folder)
{
    return [folder](int page, QByteArray& bytes) { return ReadPageFile(folder, page, bytes); };
}

BookFile::PageSource layerFilesIn(const QString& folder)
{
    return [folder](int page, QByteArray& json) { return ReadLayerFile(folder, page, json); };
}
} // namespace

// All pages 0 … lastPage are read through the two sources.
Status SavePagesFromFolder(BookFile& book, qint16 lastPage, const QString& folder)
{
    return book.savePages(lastPage, pageFilesIn(folder), layerFilesIn(folder));
}

// Only changedPages are read from the folder.
Status SaveChangedPagesFromFolder(BookFile& book, qint16 lastPage, const QList<int>& changedPages,
                                  const QString& folder)
{
    return book.savePageChanges(lastPage, changedPages, pageFilesIn(folder), layerFilesIn(folder));
}
