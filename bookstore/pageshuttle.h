#pragma once

#include <QString>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "bookstore/bookfile.h"

// Carries single pages between a book file and its work folder on a thread of its own, so a
// long print pays for the book's encryption on another core: pages are taken out a little
// ahead of the one asked for, and each page handed back is stored in its row at once, all in
// one transaction that commit() ends. Nothing else may use the book until commit() returns
// or the shuttle is gone; a shuttle gone without a commit stores nothing.
// A shuttle without a folder carries the pages in memory instead: take() and put() stand for
// fetch() and store(), and no file is written or read.
class PageShuttle {
public:
    PageShuttle(BookFile& book, BookFile::PageRows rows, QString folder);
    PageShuttle(BookFile& book, BookFile::PageRows rows);
    ~PageShuttle();
    PageShuttle(const PageShuttle&) = delete;
    PageShuttle& operator=(const PageShuttle&) = delete;

    // Begins the transaction (a read-only book is refused here) and starts the thread.
    Status begin();
    // Waits until page's file "ye<page>.jpg" is in the folder.
    Status fetch(int page);
    // Page's file is finished and will not change: it is stored in its row.
    void store(int page);
    // Waits until page is read from the book: its picture and its words (JSON, empty when
    // none), exactly as stored.
    Status take(int page, QByteArray& picture, QByteArray& words);
    // Page's new picture and words (as take() gives them) are stored in its row.
    void put(int page, QByteArray picture, QByteArray words);
    // Waits for every page handed back, then commits them all; if one failed, none is stored.
    Status commit();

private:
    // A page carried in memory.
    struct Carried {
        QByteArray picture;
        QByteArray words;
    };

    // Asks for page and the few after it, and waits for page: the lock held.
    Status waitForPage(std::unique_lock<std::mutex>& lock, int page);
    Status fetchPage(int page, Carried& carried);
    Status storePage(int page, const Carried& carried);
    void run();
    void stopThread();

    // How many pages after the one asked for are taken out ahead.
    static constexpr int kAhead = 2;

    BookFile& book_;
    const BookFile::PageRows rows_;
    const QString folder_;
    const bool inMemory_;
    std::thread thread_;
    bool begun_ = false;
    bool ended_ = false;  // committed or rolled back

    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_:
    std::set<int> asked_;  // every page ever asked for or fetched ahead
    std::set<int> toFetch_;
    std::map<int, Status> fetched_;
    std::map<int, Carried> taken_;  // fetched in memory, not handed out yet
    std::deque<std::pair<int, Carried>> toStore_;
    Status stored_ = Status::Ok();  // the first store that failed
    bool committing_ = false;
    bool stopping_ = false;
    bool finished_ = false;
    Status committed_ = Status::Ok();
};

// Visits the book's pages as BookFile::walkPages does, on the calling thread, while a thread of
// its own reads (and decrypts) the next few: for a walk whose visits cost about what reading
// does, the two go side by side. Nothing else may use the book until it returns.
Status WalkPagesAhead(const BookFile& book, const BookFile::PageVisitor& visit);
