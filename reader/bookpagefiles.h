#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "bookstore/bookfile.h"
#include "platform/status.h"

struct ExtractReport;

// A book's page files written into a folder one by one as they are asked for, so that a long
// book shows without being extracted whole. The connection is this object's own: one per
// thread that writes pages.
class BookPageFiles {
public:
    // Connects to bookPath and reads its last page and its page rows; folder ends with "/".
    static Status open(const QString& bookPath, const QString& folder, std::unique_ptr<BookPageFiles>& files);

    qint16 lastPage() const { return lastPage_; }
    const BookFile& book() const { return *book_; }
    // What the rows tell without reading a page: missing rows and rows past the last page.
    ExtractReport report() const;

    // Writes "ye<page>.jpg" with the stored bytes unless the folder holds it already; a page
    // the book has no row for is written blank.
    Status write(int page);

private:
    BookPageFiles(std::unique_ptr<BookFile> book, QString folder) : book_(std::move(book)), folder_(std::move(folder)) {}

    std::unique_ptr<BookFile> book_;
    QString folder_;
    qint16 lastPage_ = 0;
    BookFile::PageRows rows_;
    QByteArray blank_;
};
