#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "platform/status.h"

struct sqlite3;
class SqlStatement;

// An open book file: an encrypted database with the tables tupian (page bytes, one row per
// page in stored order), yeshu (ys1, the index of the last page), bianji (the edit lock),
// cheng (the reader program) and swf (the page-flip movie).
class BookHold;

class BookFile {
public:
    // Opens an existing book file. Never creates or changes the file; a file that is not a
    // book file or has another key gives an error.
    static Status open(const QString& path, const QString& password, std::unique_ptr<BookFile>& book);
    // Makes a new book file with the five tables, one row each in all but tupian.
    static Status create(const QString& path, const QString& password, std::unique_ptr<BookFile>& book);

    ~BookFile();
    BookFile(const BookFile&) = delete;
    BookFile& operator=(const BookFile&) = delete;

    const QString& path() const { return path_; }

    // Opens another book file with this book's key, such as a copy of it.
    Status openCopy(const QString& path, std::unique_ptr<BookFile>& copy) const { return open(path, password_, copy); }

    // The edit lock code; "1111" forbids editing. An empty field reads as "".
    Status readEditLock(QString& code) const;
    Status writeEditLock(const QString& code);

    // ys1, a whole number from 0 to 32767.
    Status readLastPage(qint16& lastPage) const;
    Status writeLastPage(qint16 lastPage);

    // Visits the rows of tupian in stored order: page 0 first. The bytes are valid during the
    // call only. A visit that fails stops the walk with its status.
    using PageVisitor = std::function<Status(int page, const QByteArray& bytes)>;
    Status walkPages(const PageVisitor& visit) const;

    // The sizes in bytes of what the book stores, read from the rows' headers without reading
    // (and decrypting) the bytes themselves: the reader program, the movie and each page in
    // stored order. A missing value counts 0.
    struct StoredSizes {
        qint64 programBytes = 0;
        qint64 movieBytes = 0;
        QList<qint64> pageBytes;
    };
    Status readStoredSizes(StoredSizes& sizes) const;

    Status readProgram(QByteArray& bytes) const;
    Status writeProgram(const QByteArray& bytes);
    Status readMovie(QByteArray& bytes) const;
    Status writeMovie(const QByteArray& bytes);

    // Replaces all pages with pages 0 … lastPage and stores lastPage in ys1. The new book is
    // written beside the old one and then takes its place, so if anything fails, or the
    // process dies half-way, the book file keeps all of its old pages. Everything else in the
    // file is carried over; a missing tupian table is created.
    // With layerJson, the text layers are replaced too: each page's layer as text layer JSON,
    // empty for a page without words. Without it they are carried over as they are.
    using PageSource = std::function<Status(int page, QByteArray& bytes)>;
    Status savePages(qint16 lastPage, const PageSource& pageBytes, const PageSource& layerJson = {});
    // The writer's hold on this book, if it took one: savePages moves it to the new file as
    // that takes the book's place. Not owned.
    void setHold(BookHold* hold) { hold_ = hold; }

    // Single pages: the row ids of tupian in stored order, so that page n is rows[n]. A page is
    // read or replaced through them without walking the table.
    using PageRows = QList<qint64>;
    Status readPageRows(PageRows& rows) const;
    Status readPage(const PageRows& rows, int page, QByteArray& bytes) const;
    // Changing single pages in place: beginPageChanges, replacePage for each page, then
    // commitPageChanges, all one transaction. Until the commit, and if the process dies before
    // it, the book keeps all of its old pages (the journal beside it puts them back at the next
    // open); rollbackPageChanges drops the changes and makes sure the file on disk holds the old
    // pages again, saying so when it cannot. ys1 and every other row stay as they are.
    Status beginPageChanges();
    Status replacePage(const PageRows& rows, int page, const QByteArray& bytes);
    Status commitPageChanges();
    Status rollbackPageChanges();
    // Removes a journal beside the book that holds nothing to replay, as one left by a process
    // killed while it began writing it; a journal with pages to put back is replayed first.
    void dropDeadJournal();

    // Saves what changed since the book was stored, in one such transaction: the rows of the
    // changed pages are replaced in place, pages the stored rows lack are added after them
    // (each must be among changedPages), rows past lastPage are deleted, and lastPage is stored
    // in ys1. Every page of changedPages lies in 0 … lastPage. If anything fails the book keeps
    // all of its old pages and ys1. With no changed page and nothing to add, delete or store in
    // ys1, nothing is written. A book without a page table is refused; savePages makes one.
    // With layerJson, the text layers of the changed pages are replaced as well. Layers of
    // pages past lastPage go with their pages.
    Status savePageChanges(qint16 lastPage, const QList<int>& changedPages, const PageSource& pageBytes,
                           const PageSource& layerJson = {});

    // The words printed on the pages, as text layer JSON (platform/textlayer), kept in a table
    // of our own, "folvenn_text", one row for each page that has words: the book's own tables
    // stay as they are, so every reader of books still opens ours. A book without the table
    // has no words on any page. Visits the layers in page order.
    using LayerVisitor = std::function<Status(int page, const QByteArray& json)>;
    Status walkTextLayers(const LayerVisitor& visit) const;
    // The layer of one page; empty when it has none.
    Status readTextLayer(int page, QByteArray& json) const;
    // Inside page changes (beginPageChanges … commitPageChanges): replaces the page's layer,
    // or removes it when json is empty. The table is made with the first layer stored.
    Status replaceTextLayer(int page, const QByteArray& json);

    // The book's own identifier, "urn:uuid:" and a UUID, made once and kept in the file (in a
    // table of our own, "folvenn_book"), so every edition of the book names it the same.
    // Empty when the book has none yet.
    Status readIdentifier(QString& identifier) const;
    // Reads the identifier, or makes one and keeps it in the book when there is none.
    Status identifier(QString& identifier);

private:
    BookFile(sqlite3* db, QString path, QString password)
        : db_(db), path_(std::move(path)), password_(std::move(password)) {}

    Status readFirstRow(const char* select, const char* field, QByteArray& bytes) const;
    Status writeFirstRow(const char* table, const char* field,
                         const std::function<void(SqlStatement&)>& bindValue);
    Status writeError(const QString& reason) const;
    QString journalPath() const;
    // Rolls the page changes back after failed, adding why the file is not the old book yet.
    Status rolledBack(const Status& failed);
    Status storePageChanges(const PageRows& rows, qint16 lastPage, const QList<int>& pages,
                            const PageSource& pageBytes, const PageSource& layerJson);
    bool hasTextTable() const;
    // "书本文件“…”已损坏：" and what was found wrong.
    Status damaged(const QString& what) const;

    sqlite3* db_;
    QString path_;
    QString password_;  // kept to write the saved copy and reconnect to it
    BookHold* hold_ = nullptr;
};
