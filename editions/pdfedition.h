#pragma once

#include <QString>

#include "bookstore/bookfile.h"
#include "bookstore/pagefiles.h"

// The PDF edition: one PDF page per book page, in order, each JPEG page carried byte for byte.

// The paper: each page its own size at 96 dpi, or A4 or A5 with the page centred on it and
// scaled to fit.
enum class PdfPaper { Page, A4, A5 };

struct PdfEditionOptions {
    QString title;
    PdfPaper paper = PdfPaper::Page;
    bool rightToLeft = false;
};

// "page", "A4" or "A5", in any case; false for anything else.
bool PdfPaperNamed(const QString& name, PdfPaper& paper);

// Writes the PDF edition of pages 0 … lastPage of book as the file target, which is replaced
// whole or left as it was. Pictures other than JPEG are carried losslessly; pages the book
// lacks, and stored values that are not pictures, become blank pages listed in report. The
// title goes into the document information, with "Folvenn" as its creator, and each page has
// an outline entry "第 N 页"; rightToLeft makes viewers lay the pages out from the right.
Status ExportPdfEdition(const BookFile& book, qint16 lastPage, const QString& target,
                        const PdfEditionOptions& options, ExtractReport& report);
