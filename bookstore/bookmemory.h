#pragma once

#include <QString>

// What the reader remembers of a book from one reading to the next, kept in the settings
// store under the book file's absolute path: the direction it is read in (which the book's
// editions follow too) and the page last read. A memory without a path remembers nothing.
class BookMemory {
public:
    BookMemory() = default;
    explicit BookMemory(const QString& bookPath);

    bool rightToLeft() const;
    void setRightToLeft(bool rightToLeft);
    // 0, the cover, for a book not read before.
    int lastPageRead() const;
    void setLastPageRead(int page);

private:
    QString section_;
};
