#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "bookstore/bookfile.h"
#include "platform/status.h"

struct ExtractReport;

// A book's page files written into a folder one by one as they are asked for, so that a long
// book shows without being extracted whole, nor even its page table read to the end. The
// connection is this object's own: one per thread that writes pages.
class BookPageFiles {
public:
    // Connects to bookPath and reads its last page; folder ends with "/".
    static Status open(const QString& bookPath, const QString& folder, std::unique_ptr<BookPageFiles>& files);

    qint16 lastPage() const { return lastPage_; }
    const BookFile& book() const { return *book_; }

    // Writes the first pages, up to count, in one walk from the start of the page table.
    Status writeFirst(int count);
    // Reads where every page is stored, and what that tells without reading a page: rows
    // missing before the last page and rows past it.
    Status readRows(ExtractReport& report);
    // Writes "ye<page>.jpg" with the stored bytes unless the folder holds it already; a page
    // the book has no row for is written blank. Another thread sees the file whole or not at all.
    Status write(int page);

private:
    BookPageFiles(std::unique_ptr<BookFile> book, QString folder)
        : book_(std::move(book)), folder_(std::move(folder)) {}

    // Reads the rows once.
    Status loadRows();
    bool has(int page) const;
    Status writeFile(int page, const QByteArray& bytes);
    const QByteArray& blank();

    std::unique_ptr<BookFile> book_;
    QString folder_;
    qint16 lastPage_ = 0;
    std::optional<BookFile::PageRows> rows_;
    QByteArray blank_;
};
