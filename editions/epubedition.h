#pragma once

#include <QString>

#include "bookstore/bookfile.h"
#include "bookstore/pagefiles.h"

// The EPUB edition: a fixed-layout EPUB 3 publication, one XHTML page for each book page with
// the page's JPEG unchanged and its words over it as real text, as e-book stores and reading
// systems take them.

struct EpubEditionOptions {
    QString title;
    QString author;  // none when empty
    QString language = QStringLiteral("zh-CN");
    bool rightToLeft = false;
};

// Writes the EPUB edition of pages 0 … lastPage of book as the file target, which is replaced
// whole or left as it was. The pages go into the archive one by one as they are read, so the
// memory used does not grow with the book. The book's identifier (BookFile::identifier) is
// made and kept in the book the first time. Pictures other than JPEG are carried as JPEG;
// pages the book lacks, and stored values that are not pictures, become blank pages listed in
// report.
Status ExportEpubEdition(BookFile& book, qint16 lastPage, const QString& target, const EpubEditionOptions& options,
                         ExtractReport& report);
