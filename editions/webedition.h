#pragma once

#include <QString>

#include "bookstore/bookfile.h"
#include "bookstore/pagefiles.h"

// The web edition: the book as one folder that opens in any browser from index.html, offline,
// with no server. The pages are the book's JPEG rows, byte for byte; the page-flip reader and
// the page list come from the assets folder and book.js, all loaded as classic scripts
// (modules, fetch and XHR fail on file://). The page list carries each page's printed lines, which
// the reader searches and reads aloud.

struct WebEditionOptions {
    QString title;
    bool rightToLeft = false;
};

// Writes the web edition of pages 0 … lastPage of book into the folder target, whole or not at
// all (see EditionFolder); replace allows an earlier edition there to be replaced. Pages the
// book lacks, and stored values that are not pictures, become blank pages listed in report.
// The title is the page's title, escaped.
Status ExportWebEdition(const BookFile& book, qint16 lastPage, const QString& target, bool replace,
                        const WebEditionOptions& options, const QString& assetsFolder, ExtractReport& report);

// Whether folder holds a web edition, which an export may replace.
bool IsWebEdition(const QString& folder);
