/*
 * Opens the book file when bookPath is given and lets BookText::read fill text, passing an open
 * failure on. Otherwise it builds text page by page from the layer files and returns Status::Ok()
 * whatever was found.
 */
#include "reader/shownwords.h"

#include <memory>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/pagelayers.h"
#include "bookstore/workfolder.h"

Status ReadShownWords(const QString& folder, const QString& bookPath, int lastPage, BookText& text)
{
    if (!bookPath.isEmpty()) {
        std::unique_ptr<BookFile> book;
        Status s = BookFile::open(bookPath, BookPassword(), book);
        return s ? BookText::read(*book, qint16(lastPage), text) : s;
    }
    text = BookText();
    text.setLastPage(lastPage);
    for (int page = 0; page <= lastPage; ++page) {
        TextLayer layer;
        if (ReadPageLayer(folder + LayerFileName(page), layer))
            text.addPage(page, layer);
    }
    return Status::Ok();
}
