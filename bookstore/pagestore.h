#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "bookstore/bookfile.h"

#include "platform/jpegencoder.h"
#include "platform/status.h"
#include "platform/textlayer.h"

class Surface;

// The one way in for the pages of the open book's work folder: each page's picture, the words
// printed on it (its text layer), and the pristine copies of both as they came out of the book
// file. Every change of a page file goes through the store and is announced once it is made,
// so the undo history, the page view and the page list learn of it without looking at the
// folder. A change that fails before any file of a page changed leaves the page as it was and
// announces nothing; one that fails half way announces what did change.
class PageStore : public QObject {
    Q_OBJECT

public:
    // The files of one page.
    enum class File { Picture, Pristine, Words, PristineWords };
    static constexpr int kFileCount = 4;

    explicit PageStore(QObject* parent = nullptr);
    ~PageStore() override;

    // The work folder, with its trailing "/"; empty while no book is open.
    const QString& folder() const { return folder_; }
    // A new folder ends any writing into the old one (stopWriting).
    void setFolder(const QString& folder);

    // Where a file of the page lives, to be read or copied elsewhere; never to be written.
    // Waits until the page is written when it is still to be written (writeInBackground).
    QString path(int page, File file = File::Picture) const;
    // Whether the page's picture is in the folder.
    bool holdsPicture(int page) const;
    // Whether the folder holds any page file at all.
    bool holdsPages() const;

    // The page's picture; a null image when it cannot be read.
    QImage picture(int page) const;
    Status readPicture(int page, QImage& picture) const;
    Status readWords(int page, TextLayer& words) const;

    // The surface's Image becomes the page's picture (and the surface's Picture, as
    // WritePageImage does, through encoder); addedWords go after the words already on the page.
    Status writePage(Surface& surface, int page, const TextLayer& addedWords = {},
                     const JpegEncoder& encoder = defaultJpegEncoder());
    // The same with the lines printed on the surface since they were last taken.
    Status writePrintedPage(Surface& surface, int page);
    // The surface's Image replaces the page whole: a new picture with no words on it.
    Status replacePage(Surface& surface, int page);
    // The file becomes exactly bytes (a picture as stored, or a text layer's JSON).
    Status writeFile(int page, File file, const QByteArray& bytes);
    // The page's picture becomes its pristine copy too, and neither has words: a new page.
    Status makePristine(int page);
    // The pristine picture and words come back over the page's own.
    Status restorePage(int page);
    // The page keeps its picture and loses its words.
    Status clearWords(int page);
    // Makes room for a page at `page`: pages page … lastPage − 1 move up by one with their
    // words, the top one first (through the scratch file "guodu.jpg"); page `page` keeps a copy
    // of the page before it (page 0 keeps itself). lastPage already counts the new page.
    // Pristine copies stay where they are.
    Status insertPage(int page, int lastPage);
    // Puts an earlier version of a page file back: place writes it at the path given, in one
    // step, and says whether it could. For undo, which keeps the versions.
    bool putBack(int page, File file, const std::function<bool(const QString& path)>& place);
    // The pages were written into the folder all at once (a book extracted, pages recovered).
    void announceAllPages();

    // Pages 0 … lastPage of book, with their pristine copies and text layers, are written into
    // the folder on a thread, page 0 first and any page asked for before the rest; rows as
    // book.readPageRows() read them, a page past them written blank. Whoever goes to a page
    // through the store (path(), and so every read and change) waits for that page only. The
    // book's connection is the thread's until it ends: ensureAllPages() before using it. The
    // folder must hold no page file (RemovePageFiles).
    void writeInBackground(BookFile& book, BookFile::PageRows rows, qint16 lastPage);
    // Waits until the page is written; why it never will be when writing failed first.
    Status ensurePage(int page) const;
    // Waits until every page is written and the thread has ended; the first failure, if any:
    // the pages after it stay unwritten.
    Status ensureAllPages() const;
    // Whether pages are still to be written on the thread.
    bool writingInBackground() const;
    // Whether the page is in the folder now, without waiting (pages never to be written in
    // the background count as written).
    bool pageWritten(int page) const;
    // Ends the writing at once: pages not yet written stay so. For closing the book.
    void stopWriting();
    // For tests: while paused, the thread writes only the pages someone waits for.
    void pauseBackgroundWriting(bool paused);

signals:
    // A file of the page is about to change: its files are as they were until now.
    void pageAboutToChange(int page);
    // Writing pages in the background ended with a failure (a damaged row, a full disk): what
    // the user must be told. Sent to the store's own thread.
    void backgroundWritingFailed(const QString& problem);
    // A file of the page changed.
    void pageChanged(int page);
    // Pages were added, moved or all written anew: lists of pages should be filled again.
    // Each page that changed has had its own pageChanged before.
    void pagesChanged();

private:
    // Runs a change of page and announces it when any of the page's files changed.
    Status change(int page, const std::function<Status()>& work);

    class Writing;

    QString folder_;
    std::unique_ptr<Writing> writing_;
    bool paused_ = false;
};
