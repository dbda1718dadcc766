/*
 * Wraps one open BookFile and a target folder. The row table is loaded on first need and then
 * reused. Every page goes to disk through writeFile: it is written to a ".part" file and renamed
 * into place. A page the book does not store is written from the cached blank JPEG.
 */
#include "reader/bookpagefiles.h"

#include <QCoreApplication>
#include <cstdio>

#include <QFile>
#include <QFileInfo>

#include "bookstore/bookpassword.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "platform/atomicfile.h"

// The out parameter is set only when opening and reading the last page both succeed.
Status BookPageFiles::open(const QString& bookPath, const QString& folder, std::unique_ptr<BookPageFiles>& files)
{
    std::unique_ptr<BookFile> book;
    Status s = BookFile::open(bookPath, BookPassword(), book);
    if (!s)
        return s;
    std::unique_ptr<BookPageFiles> opened(new BookPageFiles(std::move(book), folder));
    s = opened->book_->readLastPage(opened->lastPage_);
    if (s)
        files = std::move(opened);
    return s;
}

// Example: with lastPage 9 and count 20, count becomes 10. If the walk only reaches page 6, pages
// 7 to 9 are written blank.
Status BookPageFiles::writeFirst(int count)
{
    count = std::min(count, lastPage_ + 1);
    int walked = 0;
    bool stopped = false;
    Status s = book_->walkPages([&](int page, const QByteArray& bytes) {
        // Stops the walk once the pages asked for are written.
        if (page >= count) {
            stopped = true;
            // The walk is stopped by returning an error with no message. The stopped flag tells
            // this apart from a real failure.
            return Status::Error(QString());
        }
        walked = page + 1;
        return has(page) ? Status::Ok() : writeFile(page, bytes);
    });
    if (!s && !stopped)
        return s;
    for (int page = walked; page < count; ++page) {
        if (Status written = has(page) ? Status::Ok() : writeFile(page, blank()); !written)
            return written;
    }
    return Status::Ok();
}

// Example: with lastPage 4 (5 pages) and 3 rows, storedPages is 3 and pages 3 and 4 are blank.
// With 7 rows, storedPages is 5 and pagesPastLast is 2.
Status BookPageFiles::readRows(ExtractReport& report)
{
    report = ExtractReport();
    if (Status s = loadRows(); !s)
        return s;
    const int pages = lastPage_ + 1;
    report.storedPages = int(std::min<qsizetype>(rows_->size(), pages));
    report.pagesPastLast = int(std::max<qsizetype>(rows_->size() - pages, 0));
    for (int page = report.storedPages; page < pages; ++page)
        report.blankPages.append(page);
    return Status::Ok();
}

Status BookPageFiles::loadRows()
{
    if (rows_)
        return Status::Ok();
    BookFile::PageRows rows;
    Status s = book_->readPageRows(rows);
    if (s)
        rows_ = std::move(rows);
    return s;
}

Status BookPageFiles::write(int page)
{
    if (has(page))
        return Status::Ok();
    if (Status s = loadRows(); !s)
        return s;
    // A page past the last stored row is written blank instead of reporting an error.
    if (page >= rows_->size())
        return writeFile(page, blank());
    QByteArray bytes;
    Status s = book_->readPage(*rows_, page, bytes);
    return s ? writeFile(page, bytes) : s;
}

bool BookPageFiles::has(int page) const
{
    return QFileInfo::exists(folder_ + PageFileName(page));
}

Status BookPageFiles::writeFile(int page, const QByteArray& bytes)
{
    // Written aside and renamed into place: the reader may be reading the folder meanwhile.
    const QString path = folder_ + PageFileName(page);
    const QString aside = path + QStringLiteral(".part");
    Status s = WriteScratchFileAtomically(aside, bytes);
    // rename replaces an existing file of that name; if it fails, the .part file stays behind.
    if (s && std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) != 0)
        s = Status::Error(QCoreApplication::translate("Reader", "不能写页面文件“%1”。").arg(path));
    return s;
}

const QByteArray& BookPageFiles::blank()
{
    // An empty result is asked for again on the next call.
    if (blank_.isEmpty())
        blank_ = BlankPageJpeg();
    return blank_;
}
