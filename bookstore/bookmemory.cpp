/*
 * Reads and writes a book's reader settings through the settings service under the application
 * "Reader". Every getter and setter checks section_ first, so a memory made from an empty path
 * reads the defaults (left to right, page 0) and writes nothing.
 */
#include "bookstore/bookmemory.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/services.h"

namespace {
const QString kApplication = QStringLiteral("Reader");
const QString kRightToLeft = QStringLiteral("RightToLeft");
const QString kLastPage = QStringLiteral("LastPage");
} // namespace

// A relative path is made absolute first, so one book keeps one section whatever the working
// folder; "/books/my book.db" becomes "Books/%2Fbooks%2Fmy%20book.db".
BookMemory::BookMemory(const QString& bookPath)
{
    // One section a book; its path escaped, so the slashes in it make no sections of their own.
    if (!bookPath.isEmpty())
        section_ = QStringLiteral("Books/") +
                   QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(bookPath).absoluteFilePath()));
}

bool BookMemory::rightToLeft() const
{
    return !section_.isEmpty() && Services::settings().value(kApplication, section_, kRightToLeft, false).toBool();
}

void BookMemory::setRightToLeft(bool rightToLeft)
{
    if (!section_.isEmpty())
        Services::settings().setValue(kApplication, section_, kRightToLeft, rightToLeft);
}

int BookMemory::lastPageRead() const
{
    return section_.isEmpty() ? 0 : Services::settings().value(kApplication, section_, kLastPage, 0).toInt();
}

void BookMemory::setLastPageRead(int page)
{
    if (!section_.isEmpty())
        Services::settings().setValue(kApplication, section_, kLastPage, page);
}
