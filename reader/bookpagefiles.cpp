#include "reader/bookpagefiles.h"

#include <QFileInfo>

#include "bookstore/bookpassword.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "platform/atomicfile.h"

Status BookPageFiles::open(const QString& bookPath, const QString& folder, std::unique_ptr<BookPageFiles>& files)
{
    std::unique_ptr<BookFile> book;
    Status s = BookFile::open(bookPath, BookPassword(), book);
    if (!s)
        return s;
    std::unique_ptr<BookPageFiles> opened(new BookPageFiles(std::move(book), folder));
    s = opened->book_->readLastPage(opened->lastPage_);
    if (s)
        s = opened->book_->readPageRows(opened->rows_);
    if (s)
        files = std::move(opened);
    return s;
}

ExtractReport BookPageFiles::report() const
{
    ExtractReport report;
    const int pages = lastPage_ + 1;
    report.storedPages = int(std::min<qsizetype>(rows_.size(), pages));
    report.pagesPastLast = int(std::max<qsizetype>(rows_.size() - pages, 0));
    for (int page = report.storedPages; page < pages; ++page)
        report.blankPages.append(page);
    return report;
}

Status BookPageFiles::write(int page)
{
    if (QFileInfo::exists(folder_ + PageFileName(page)))
        return Status::Ok();
    if (page < rows_.size())
        return ExtractPage(*book_, rows_, page, folder_);
    if (blank_.isEmpty())
        blank_ = BlankPageJpeg();
    return WriteScratchFileAtomically(folder_ + PageFileName(page), blank_);
}
