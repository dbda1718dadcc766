#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "bookstore/booksession.h"
#include "editor/edithistory.h"
#include "editor/pagebackgrounds.h"
#include "platform/status.h"

struct ExtractReport;
class ColourChoice;
class PageCanvases;
class Surface;

// What the page editor holds and does besides showing it: the page being edited, the page
// number it shows, the page count, the whole-page commands, saving and publishing.
class PageEditorModel {
public:
    PageEditorModel(BookSession& book, ColourChoice& colours, PageCanvases& canvases);

    BookSession& book() { return book_; }
    const BookSession& book() const { return book_; }
    int currentPage() const;
    qint16 lastPage() const;

    // The page number the editor shows as its page; a chosen number past the last page
    // shows as chosen while the last page is the one edited.
    int shownPageNumber() const { return shownPageNumber_; }
    void setShownPageNumber(int page) { shownPageNumber_ = page; }
    // Makes page the current one and shows its number.
    void goTo(int page);

    // The last file or folder the user chose in a dialog of the editor, empty when cancelled.
    const QString& chosenPath() const { return chosenPath_; }
    void setChosenPath(const QString& path) { chosenPath_ = path; }

    // Until the page list is filled, a choice from it changes nothing.
    bool pageListReady() const { return pageListReady_; }
    void setPageListReady(bool ready) { pageListReady_ = ready; }

    // One page back, never before page 0.
    void showPreviousPage();
    // The page after the current one, at most the last. Page 0 is never shown from here:
    // with a single page the current page becomes 0 and there is nothing to show.
    std::optional<int> nextPage();
    // Turns to the next page (nextPage) when its picture can be read, which picture then holds;
    // the page turned to, or nothing when the current page stays.
    std::optional<int> turnToNextPage(QImage& picture);
    // A page chosen from the page list, at most the last; false before the list is ready.
    bool choosePage(int chosen);

    struct PageCountOutcome {
        bool accepted = false; // the text named a page count
        Status status = Status::Ok();
    };
    // A whole number 0 … 32767 becomes the last page: every page 0 … it and its pristine copy
    // become a plain page of the palette colour and page 0 the current page. Any other text
    // changes nothing and the status says why.
    PageCountOutcome setPageCount(const QString& count);
    // The last page a typed page count names, nothing when it names none.
    static std::optional<qint16> lastPageNamedBy(const QString& count);

    // Page n gets room before the current page: the page count grows by one. Refused, with
    // nothing changed, when the page count is full.
    Status insertPage();
    // The picture stretched over the inserted current page.
    Status writeInsertedPage(const QImage& picture);
    // The current page's pristine copy over it; false when there is none.
    bool restoreCurrentPage();

    // The current page, or every page with its pristine copy, in the palette colour.
    Status fillCurrentPage();
    Status fillEveryPage();
    // Pages firstPage … lastPage and their pristine copies from a picture stretched to the page.
    Status picturePages(const QImage& picture, int firstPage, int lastPage, bool cover);
    Status drawBindingStrip(BindingSide side);

    // Reads the page count and extracts the book's pages, or takes the recovered ones, and
    // starts the undo history from them (pagesReady).
    BookSession::EditorPages openPages();
    // What was drawn on the page view goes into the current page's file, unless nothing was;
    // the view's Picture is then what the file holds.
    Status keepDrawing(Surface& view);

    // The pages are in the work folder: the undo history starts from them and the folder records
    // whose they are. saved says whether the book file holds them as they are.
    void pagesReady(bool saved);
    // Whatever the last command changed becomes one step that undo takes back.
    void recordEdit();
    // The same, looking at every page file of the work folder, not only those the page store
    // announced: for deciding whether work must stay in the folder for recovery.
    void recordWholeFolder();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // The pages one step back or forward; page is the page that changed, now the current one.
    Status undo(int& page);
    Status redo(int& page);
    // Whether the book file lacks changes made since it was opened or last saved.
    bool unsavedChanges() const { return history_.unsavedChanges(); }

    // Stores the pages changed since the last save and the page count in the book file; with
    // no change it does nothing.
    Status save();

    // The edit lock the next publish stores; nothing until it is first toggled.
    bool editingAllowed() const { return editingAllowed_.value_or(false); }
    void toggleEditLock() { editingAllowed_ = !editingAllowed(); }
    // "9999" allows editing, "1111" locks it, empty when never toggled.
    QString editLockCode() const;
    // The book's published name from what the user typed, or why there is none.
    static Status publishedName(const QString& typed, QString& name);
    // Publishes the saved book as name into folder with the edit lock.
    Status publish(const QString& folder, const QString& name);
    // Writes the saved book's web edition, titled name, into the new folder target (an
    // earlier edition there replaced when allowed); pages the book lacks are listed in report.
    // Both editions read from the right when the reader reads this book so.
    Status publishWebEdition(const QString& target, const QString& name, bool replace, ExtractReport& report);
    // Writes the saved book, titled name, as the PDF file target, each page its own size;
    // pages the book lacks are listed in report.
    Status exportPdf(const QString& target, const QString& name, ExtractReport& report);
    // Writes the saved book, titled name, as the EPUB file target; pages the book lacks are
    // listed in report.
    Status exportEpub(const QString& target, const QString& name, ExtractReport& report);

private:
    // The work folder's record of the page count, for recovery; written before pages move.
    void recordPageCount();
    Status moved(const Status& status, int page);

    BookSession& book_;
    ColourChoice& colours_;
    PageCanvases& canvases_;
    int shownPageNumber_ = 0;
    bool pageListReady_ = false;
    QString chosenPath_;
    std::optional<bool> editingAllowed_;
    EditHistory history_;
};
