#pragma once

#include <QString>
#include <optional>

#include "platform/status.h"

class BookFile;

// Pages an editing session left in a book's work folder when it ended without saving (a
// crash, a power cut, the desktop session ending), and the record that lets them be offered
// back: the work folder's ".book" names the book they belong to (work folders are shared by
// the books of one folder) and their last page.

// Records in workDir that its pages 0 … lastPage belong to the book at bookPath.
Status RecordEditedPages(const QString& workDir, const QString& bookPath, qint16 lastPage);

struct LeftPages {
    QString workDir;
    // The file name of the book they belong to; empty when the folder has no record, whose
    // pages are taken for the book being opened.
    QString bookName;
    qint16 lastPage = 0;
    // Whether they belong to the book at bookPath.
    bool belongTo(const QString& bookPath) const;
};

// The pages left beside the book at bookPath by an editing session that is gone; nothing when
// there is no work folder, a running process holds it, it was not an editor's or holds no
// page file.
std::optional<LeftPages> FindLeftPages(const QString& bookPath);

// Whether the left pages hold anything the book does not: another page count, or a page whose
// bytes differ from its row (a page never written there is the book's). A book that cannot be read counts as different.
bool LeftPagesDiffer(const LeftPages& left, const QString& bookPath);

// While this file is in workDir the book's pages are still being written there: a page with
// neither its file nor its pristine copy is the book's own.
QString PagesStillToComeFile(const QString& workDir);

// Makes the left pages ready to edit again: a page never written there (PagesStillToComeFile)
// is the book's own, with its words; otherwise a page file that is missing or empty is taken from its pristine copy, or is a blank page, and a missing pristine
// copy from its page. A page file
// or pristine copy that is neither a picture nor the book's own page is refused by name and
// left as it is: saved, it would be stored in the book.
Status PrepareLeftPages(const LeftPages& left, const BookFile& book);
