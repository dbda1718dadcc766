/*
 * Keeps the program's one OpenBook behind Book(); setBookPath derives the folders that pagePath
 * and pristinePath build on, and ConnecTion reopens BookDb from BookPath.
 */
#include "bookstore/openbook.h"

#include "bookstore/bookpassword.h"
#include "bookstore/workfolder.h"

void OpenBook::setBookPath(const QString& bookPath)
{
    BookPath = bookPath;
    BookDir = FolderOf(bookPath);
    BookDir.chop(1);
    WorkDir = WorkDirOf(BookDir);
}

QString OpenBook::pagePath(int page) const
{
    return WorkDir + PageFileName(page);
}

QString OpenBook::pristinePath(int page) const
{
    return WorkDir + PristineFileName(page);
}

OpenBook& Book()
{
    static OpenBook book;
    return book;
}

Status ConnecTion()
{
    OpenBook& book = Book();
    // The old connection goes before the open, so a failed open cannot leave the previous book
    // connected.
    book.BookDb.reset();
    return BookFile::open(book.BookPath, BookPassword(), book.BookDb);
}
