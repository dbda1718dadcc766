/*
 * Runs one worker thread inside a page-change transaction. It fetches pages on demand and a couple
 * ahead, and stores pages in the order they are handed back. Callers and the thread meet through
 * mutex_ and changed_, and fetches are served before stores. commit() waits until the queued
 * stores drain, then the thread commits, or rolls back if any store failed. The destructor stops
 * the thread and rolls back a transaction begun but not ended. WalkPagesAhead pairs a reader
 * thread, which fills a bounded queue, with visits on the caller's thread.
 */
#include "bookstore/pageshuttle.h"

#include <QCoreApplication>
#include <system_error>

#include "bookstore/pagefiles.h"

PageShuttle::PageShuttle(BookFile& book, BookFile::PageRows rows, QString folder)
    : book_(book), rows_(std::move(rows)), folder_(std::move(folder)), inMemory_(false)
{
}

PageShuttle::PageShuttle(BookFile& book, BookFile::PageRows rows)
    : book_(book), rows_(std::move(rows)), inMemory_(true)
{
}

PageShuttle::~PageShuttle()
{
    // The thread is joined first, so it is no longer touching the book during the rollback.
    stopThread();
    if (begun_ && !ended_)
        book_.rollbackPageChanges();
}

Status PageShuttle::begin()
{
    if (Status s = book_.beginPageChanges(); !s)
        return s;
    begun_ = true;
    // The thread starts only after the transaction has begun; if begin fails, later fetch and
    // commit calls report that the book is not open.
    thread_ = std::thread([this] { run(); });
    return Status::Ok();
}

Status PageShuttle::fetch(int page)
{
    std::unique_lock lock(mutex_);
    return waitForPage(lock, page);
}

Status PageShuttle::take(int page, QByteArray& picture, QByteArray& words)
{
    std::unique_lock lock(mutex_);
    const Status s = waitForPage(lock, page);
    // Only a successful in-memory fetch leaves an entry, and it is handed out once: a second take
    // of the same page leaves picture and words untouched.
    if (auto carried = taken_.find(page); carried != taken_.end()) {
        picture = std::move(carried->second.picture);
        words = std::move(carried->second.words);
        taken_.erase(carried);
    }
    return s;
}

Status PageShuttle::waitForPage(std::unique_lock<std::mutex>& lock, int page)
{
    if (!thread_.joinable())
        return Status::Error(QCoreApplication::translate("BookStore", "书本没有打开。"));
    // With 10 rows, page 5 asks for 5 to 7 and page 9 only for 9. qMax below still asks for a page
    // past the rows.
    const int last = qMin(page + kAhead, int(rows_.size()) - 1);
    // Each page is taken out once: a second copy could land over the page printed meanwhile.
    for (int p = page; p <= qMax(page, last); ++p) {
        // A page already asked for is not queued again; its recorded status in fetched_ ends the
        // wait at once.
        if (asked_.insert(p).second)
            toFetch_.insert(p);
    }
    changed_.notify_all();
    changed_.wait(lock, [&] { return fetched_.count(page) > 0; });
    return fetched_.at(page);
}

void PageShuttle::store(int page)
{
    std::lock_guard lock(mutex_);
    // In folder mode nothing is carried: storePage reads the page's files itself.
    toStore_.emplace_back(page, Carried());
    changed_.notify_all();
}

void PageShuttle::put(int page, QByteArray picture, QByteArray words)
{
    std::lock_guard lock(mutex_);
    toStore_.emplace_back(page, Carried{std::move(picture), std::move(words)});
    changed_.notify_all();
}

Status PageShuttle::fetchPage(int page, Carried& carried)
{
    if (!inMemory_)
        return ExtractPage(book_, rows_, page, folder_);
    Status s = book_.readPage(rows_, page, carried.picture);
    if (s)
        s = book_.readTextLayer(page, carried.words);
    return s;
}

Status PageShuttle::storePage(int page, const Carried& carried)
{
    if (inMemory_) {
        const Status s = book_.replacePage(rows_, page, carried.picture);
        // The words are replaced only after the picture succeeded.
        return s ? book_.replaceTextLayer(page, carried.words) : s;
    }
    QByteArray bytes;
    Status s = ReadPageFile(folder_, page, bytes);
    if (s)
        s = book_.replacePage(rows_, page, bytes);
    QByteArray json;
    if (s)
        s = ReadLayerFile(folder_, page, json);
    if (s)
        s = book_.replaceTextLayer(page, json);
    return s;
}

Status PageShuttle::commit()
{
    if (!thread_.joinable())
        return Status::Error(QCoreApplication::translate("BookStore", "书本没有保存。"));
    {
        std::unique_lock lock(mutex_);
        // Pages fetched ahead that were never asked for are not needed any more.
        toFetch_.clear();
        committing_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return finished_; });
    }
    stopThread();
    ended_ = true;
    // Read after the join, so the thread no longer writes it.
    return committed_;
}

void PageShuttle::stopThread()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        // run returns at its next wake even with work queued; that work is dropped.
        stopping_ = true;
        changed_.notify_all();
    }
    thread_.join();
}

void PageShuttle::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // The priority is stop, then fetch, then store, then the final commit.
        changed_.wait(lock, [&] { return stopping_ || committing_ || !toFetch_.empty() || !toStore_.empty(); });
        if (stopping_)
            return;
        // Pages asked for go first: the printer waits for them.
        if (!toFetch_.empty()) {
            const int page = *toFetch_.begin();
            toFetch_.erase(toFetch_.begin());
            // Unlocked during book work so callers can queue requests meanwhile.
            lock.unlock();
            Carried carried;
            const Status s = fetchPage(page, carried);
            lock.lock();
            fetched_.emplace(page, s);
            if (inMemory_ && s)
                taken_.emplace(page, std::move(carried));
            changed_.notify_all();
            continue;
        }
        if (!toStore_.empty()) {
            auto [page, carried] = std::move(toStore_.front());
            toStore_.pop_front();
            // Once a store has failed, later ones are dropped, because the commit will roll back.
            if (!stored_)
                continue;  // the transaction is lost anyway
            lock.unlock();
            const Status s = storePage(page, carried);
            lock.lock();
            if (!s)
                stored_ = s;
            continue;
        }
        // Committing, with nothing left to do.
        Status s = stored_;
        lock.unlock();
        if (s)
            s = book_.commitPageChanges();
        else if (Status restored = book_.rollbackPageChanges(); !restored)
            s = Status::Error(s.message() + QLatin1Char('\n') + restored.message());
        lock.lock();
        committed_ = s;
        finished_ = true;
        changed_.notify_all();
        return;
    }
}

Status WalkPagesAhead(const BookFile& book, const BookFile::PageVisitor& visit)
{
    // Pages read ahead of the visits: enough that neither side waits for the other's bumps.
    // A reader that filled the queue goes on only once half of it is visited, so the two
    // threads wake each other once every few pages rather than for every page.
    constexpr size_t kAhead = 8;
    constexpr size_t kResumeAt = kAhead / 2;
    std::mutex mutex;
    std::condition_variable changed;
    // Guarded by mutex:
    std::deque<std::pair<int, QByteArray>> ready;
    bool stopped = false;  // a visit failed
    bool done = false;
    Status walked = Status::Ok();
    std::thread reader;
    const auto read = [&] {
        const Status s = book.walkPages([&](int page, const QByteArray& bytes) {
            // The bytes are the walk's only during this call.
            QByteArray copy(bytes.constData(), bytes.size());
            std::unique_lock lock(mutex);
            if (ready.size() >= kAhead)
                changed.wait(lock, [&] { return stopped || ready.size() <= kResumeAt; });
            if (stopped)
                return Status::Error(QString());  // the failed visit's status is the walk's
            ready.emplace_back(page, std::move(copy));
            // Only the step from an empty queue to one page can wake a waiting visitor.
            if (ready.size() == 1)  // the visits may be waiting for it
                changed.notify_all();
            return Status::Ok();
        });
        std::lock_guard lock(mutex);
        walked = s;
        done = true;
        changed.notify_all();
    };
    try {
        reader = std::thread(read);
    } catch (const std::system_error&) {
        // When no thread can be started, the plain walk runs on this thread.
        return book.walkPages(visit);
    }
    Status visited = Status::Ok();
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [&] { return done || !ready.empty(); });
        // Empty here means the reader is done and every page has been visited.
        if (ready.empty())
            break;
        auto [page, bytes] = std::move(ready.front());
        ready.pop_front();
        if (ready.size() == kResumeAt)
            changed.notify_all();
        lock.unlock();
        visited = visit(page, bytes);
        lock.lock();
        if (!visited) {
            // The reader's next callback sees this flag and fails, which ends its walk.
            stopped = true;
            changed.notify_all();
            break;
        }
    }
    lock.unlock();
    reader.join();
    // A failed visit's status wins over the walk's, which would only echo it.
    return visited ? walked : visited;
}
