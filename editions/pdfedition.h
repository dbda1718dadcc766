#pragma once

#include <QString>
#include <optional>

#include "bookstore/bookfile.h"
#include "bookstore/pagefiles.h"

// The PDF edition: one PDF page per book page, in order, each JPEG page carried byte for byte.

// The paper: each page its own size at 96 dpi, or A4 or A5 (turned for a landscape page) with
// the page centred on it and scaled to fit inside the margin.
enum class PdfPaper { Page, A4, A5 };

struct PdfEditionOptions {
    QString title;
    PdfPaper paper = PdfPaper::Page;
    bool rightToLeft = false;
    // Around each picture, in millimetres; unset: none on pages of their own size, 5 mm on A4
    // and A5, clear of a printer's edge.
    std::optional<double> marginMillimetres;
    // The document's language, a language tag.
    QString language = QStringLiteral("zh-CN");
    // Written for fast web view: a viewer shows the first page before the rest has come.
    bool linearize = false;
};

// "page", "A4" or "A5", in any case; false for anything else.
bool PdfPaperNamed(const QString& name, PdfPaper& paper);

// Writes the PDF edition of pages 0 … lastPage of book as the file target, which is replaced
// whole or left as it was. The pictures go to the file one by one as they are read, so the
// memory used does not grow with the book. Pictures other than JPEG are carried losslessly;
// pages the book lacks, and stored values that are not pictures, become blank pages listed in
// report. The document carries the title (shown as the viewer's window title), its language,
// "Folvenn" as creator and producer, its dates, the same in XMP metadata, page labels and an
// outline as the reader numbers the pages ("封面", then 1, 2, …); rightToLeft makes viewers lay
// the pages out from the right.
Status ExportPdfEdition(const BookFile& book, qint16 lastPage, const QString& target,
                        const PdfEditionOptions& options, ExtractReport& report);
