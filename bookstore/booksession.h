#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "bookstore/bookfile.h"
#include "bookstore/bookhold.h"
#include "bookstore/pagefiles.h"
#include "bookstore/pagestore.h"
#include "bookstore/workfolderowner.h"
#include "platform/status.h"

// One open book: the book file and the connection to it, the work folder where its pages live
// as files while it is open, its page count and the page being worked on. The editor, the
// reader and the command line each open a book through a session of their own.
class BookSession {
public:
    enum class WorkFolder { Hidden, Shown };
    enum class LockCheck { Check, Ignore };

    // The book file; the session holds no book while it is empty.
    const QString& bookPath() const { return bookPath_; }
    // Its folder, without a trailing "/".
    const QString& bookDir() const { return bookDir_; }
    // Where the pages live while the book is open: bookDir + "/dzs/".
    const QString& workDir() const { return workDir_; }
    bool hasBook() const { return !bookPath_.isEmpty(); }

    // The pages of the work folder: every change of a page file goes through here. The same
    // store serves every book the session opens, so observers stay connected. A session held
    // const still lets its pages change: constness covers which book is open.
    PageStore& pages() const { return *pages_; }

    // Makes bookPath the session's book without opening it; the work folder goes beside it,
    // or inside workParent when one is given.
    void setBookPath(const QString& bookPath, const QString& workParent = QString());

    // Connects to the book with the password setting, replacing an earlier connection. On
    // failure there is no connection and the status says why.
    Status connect();
    // The connection; null until connect() succeeds. While pages are still written from it in
    // the background, waits until they all are.
    BookFile* file() const;
    void disconnect();

    // The index of the last page: the book has lastPage() + 1 pages.
    qint16 lastPage() const { return lastPage_; }
    void setLastPage(qint16 lastPage) { lastPage_ = lastPage; }
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page) { currentPage_ = page; }

    // Where the page's picture, its pristine copy and their text layers are, to be read:
    // pages().path().
    QString pagePath(int page) const;
    QString pristinePath(int page) const;
    QString layerPath(int page) const;
    QString pristineLayerPath(int page) const;

    // Opens a book to edit it: holds it against other writers until the session ends (a book
    // another writer holds is refused), connects, refuses a book locked against editing ("1111") with
    // "该书不允许编辑!" unless told to ignore the lock, and makes the work folder, recording this
    // process as its owner for use; a folder another running process holds is refused. A
    // refused book leaves the session empty; lockedOut tells a lock from other refusals.
    Status openForEditing(const QString& bookPath, LockCheck lockCheck, WorkFolder folder,
                          WorkFolderOwner::Use use, bool* lockedOut = nullptr);
    // The pages an editor that ended without saving left in the work folder are to be edited
    // instead of the book's own, with lastPage as their last page; set after openForEditing.
    void keepLeftPages(qint16 lastPage) { leftLastPage_ = lastPage; }
    std::optional<qint16> leftPagesKept() const { return leftLastPage_; }

    // Connects afresh and reads ys1 into lastPage; lastPage stays as it was when that fails.
    Status readPageCount();
    // Writes pages 0 … lastPage and their pristine copies into the work folder, as they are
    // stored. Pages the file lacks are written blank and listed in report.
    Status extractForEditing(ExtractReport& report);

    // What opening the pages for the editor came to.
    struct EditorPages {
        // What the user must be told, empty when all went well.
        QString problem;
        // The page count the book file holds, once read.
        std::optional<qint16> storedLastPage;
        // Whether the pages are the book's as stored (else the first save must store them).
        bool asStored = false;
    };
    // Reads the page count and extracts every page with its pristine copy, or takes the pages
    // recovered in the work folder (keepLeftPages). A book of more than kPagesWrittenAtOnce
    // pages has them written on a thread (PageStore::writeInBackground): it opens at once, and
    // what its rows lack is told as an extraction tells it.
    EditorPages extractPagesForEditor();
    static constexpr int kPagesWrittenAtOnce = 64;
    // Opens a book to read it: connects, reads ys1, makes a hidden work folder (inside
    // workParent when given) and records this process as its reader; a folder another running
    // process holds is refused. The pages are written into it by whoever shows them, as they
    // come near (pagesWrittenOnDemand), so a long book opens at once. A book that cannot be
    // read leaves the session empty.
    Status openForReading(const QString& bookPath, const QString& workParent = QString());
    // True while the book is open for reading: the work folder holds only the pages written
    // so far. An editor's folder holds every page, with its changes.
    bool pagesWrittenOnDemand() const { return pagesOnDemand_; }

    // Stores the work folder's pages 0 … lastPage and lastPage in the book file, in one step:
    // on failure the book file keeps what it held.
    Status save();
    // Stores only the work folder's changedPages and lastPage in the book file, in place and in
    // one step (SaveChangedPagesFromFolder): pages added since the book was stored must be among
    // them. Costs what changed, where save() rewrites the whole book.
    Status saveChangedPages(const QList<int>& changedPages);

    // Deletes the work folder and forgets the book.
    void close();
    // Forgets the book and drops the connection, leaving the work folder as it is.
    void forget();

private:
    Status notOpenForSaving() const;
    // Reads where the pages are stored and starts writing them in the background; report tells
    // what the rows lack.
    Status startExtracting(ExtractReport& report);
    Status removePageFiles() const;

    QString bookPath_;
    QString bookDir_;
    QString workDir_;
    std::unique_ptr<BookFile> file_;
    // After file_: the connection ends before the hold does.
    std::unique_ptr<BookHold> hold_;
    qint16 lastPage_ = 0;
    int currentPage_ = 0;
    std::optional<qint16> leftLastPage_;
    bool pagesOnDemand_ = false;
    // Last: it goes first, ending any writing from file_ before the connection ends.
    std::unique_ptr<PageStore> pages_ = std::make_unique<PageStore>();
};
