#pragma once

#include <QByteArray>
#include <QString>

#include "bookstore/booksession.h"
#include "platform/status.h"

// The book the reader shows: the folder its pages, page count and movie are read from, and a
// work folder of the reader's own for books it opens by itself, so that whatever else is
// open keeps its book.
class ReaderBook {
public:
    // shared: the book open elsewhere (the editor's, or the one read from the start window).
    explicit ReaderBook(BookSession& shared);
    ~ReaderBook();
    ReaderBook(const ReaderBook&) = delete;
    ReaderBook& operator=(const ReaderBook&) = delete;

    // Writes the page count and the movie of the shared book beside its pages, from a
    // connection of its own so the shared one stays as it is; for a book opened to read, also
    // its first pages, the others coming as they come near (pagesFromBook). Nothing to do
    // while no book is open there; the shared work folder is shown even when writing fails.
    Status showSharedBook();
    // Opens bookPath in the reader's own work folder: its page count, movie and first pages;
    // the other pages are written there as they come near (pagesFromBook), pages the file
    // lacks blank. From then on the reader owns the program. A file that is no book changes
    // nothing.
    Status openOwnBook(const QString& bookPath);
    // Shows the movie file chosen by hand when it is this book's movie, wherever it lies.
    Status chooseMovie(const QString& moviePath);

    // The movie whose folder is shown; empty until a book is shown.
    const QString& moviePath() const { return moviePath_; }
    // The book file whose pages are shown; empty for a movie chosen elsewhere.
    QString bookPathShown() const;
    // The book file the pages missing from the folder shown are written from: the book
    // opened by the reader itself, or the shared book opened to read, while it is shown;
    // empty when the folder holds every page.
    QString pagesFromBook() const;
    // ys1 of the book loaded last.
    qint16 lastPage() const { return lastPage_; }
    // The folder holding the own work folder; empty until a book is opened by itself.
    const QString& ownFolder() const { return ownFolder_; }

    // Whether leaving the reader ends the program.
    bool ownsProgram() const { return ownsProgram_; }
    void takeOverProgram() { ownsProgram_ = true; }

    // Deletes the shared work folder and the own one: the reader leaves the program.
    void removeWorkFolders();
    void removeOwnFolder();

    // Replaces the file path with text in the character set charSet; "UTF-8" starts with its
    // byte-order mark.
    static Status writeTextFile(const QString& path, const QString& text, const QString& charSet);

private:
    // Writes the page count and movie into folder and takes them as the book loaded last.
    Status writeCountAndMovie(const QString& folder, qint16 lastPage, const QByteArray& movie);
    Status makeOwnFolder();

    BookSession& shared_;
    QString ownFolder_;
    QString ownBookPath_;
    QString moviePath_;
    QByteArray movie_;
    qint16 lastPage_ = 0;
    bool ownsProgram_ = false;
};
