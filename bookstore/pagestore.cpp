/*
 * Keeps a book's page files in a work folder and announces each change made to them.
 * writeInBackground hands the book's page rows to a Writing object, whose own thread walks the
 * book once and writes each page through WriteEditorPage, taking pages that callers wait for ahead
 * of the walk. Every path() call first waits for its page, so reads and changes never see a page
 * that is still to come. Each change runs through change(), which compares the stat identity of
 * the page's four files before and after the work. The Writing object ends with stopWriting,
 * setFolder, a new writeInBackground or the store's destruction.
 */
#include "bookstore/pagestore.h"

#include <QCoreApplication>
#include <QFile>
#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "bookstore/leftpages.h"
#include "bookstore/pagefiles.h"
#include "bookstore/pagelayers.h"
#include "bookstore/workfolder.h"
#include "platform/atomicfile.h"
#include "platform/filecopy.h"
#include "platform/imagefiles.h"
#include "platform/pagewrite.h"
#include "platform/surface.h"

namespace {

// What tells one content of a file from another: every page file is replaced whole through a
// rename, so a change gives a new inode, and a removed file has none.
struct Identity {
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0;
    bool operator==(const Identity&) const = default;
};

// Reads the file's stat without following a symlink; nullopt when stat fails, as for an absent
// file, so a file that appears or vanishes also compares as changed.
std::optional<Identity> identityOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    // Modification time in nanoseconds: tv_sec 2 and tv_nsec 5 give 2000000005.
    return Identity{st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

using PageIdentity = std::array<std::optional<Identity>, PageStore::kFileCount>;

// One entry per File value in enum order; each path() call waits for the page when it is still
// being written.
PageIdentity identityOf(const PageStore& store, int page)
{
    PageIdentity identity;
    for (int file = 0; file < PageStore::kFileCount; ++file)
        identity[file] = identityOf(store.path(page, PageStore::File(file)));
    return identity;
}

} // namespace

// The pages of a book written into the folder on a thread of its own: in stored order, in one
// walk of the page table, with each page someone waits for taken out of turn first.
class PageStore::Writing {
public:
    // The thread starts last, in the body, after every member run() reads is initialised; written_
    // holds lastPage + 1 flags, so lastPage 9 gives ten.
    Writing(BookFile& book, BookFile::PageRows rows, qint16 lastPage, QString folder, bool paused,
            std::function<void(const QString&)> failed)
        : book_(book), rows_(std::move(rows)), lastPage_(lastPage), folder_(std::move(folder)),
          failed_(std::move(failed)), written_(size_t(lastPage) + 1, false), paused_(paused)
    {
        thread_ = std::thread([this] { run(); });
    }
    ~Writing() { stop(); }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

    // Pages outside 0 … lastPage are never written here, so they report Ok at once. Otherwise the
    // page joins asked_ and the writer is woken to take it ahead of the walk. The wait ends when
    // the page is written or the thread has finished, and a page left unwritten reports why
    // through notWritten.
    Status waitFor(int page)
    {
        if (page < 0 || page > lastPage_)
            return Status::Ok();
        std::unique_lock lock(mutex_);
        if (!written_[page] && !finished_) {
            asked_.insert(page);
            changed_.notify_all();
            changed_.wait(lock, [&] { return written_[page] || finished_; });
        }
        return written_[page] ? Status::Ok() : notWritten();
    }

    // Setting all_ lets a paused writer go on with the walk; the wait ends only when run() sets
    // finished_, and the join then ensures the book's connection is no longer used by the thread.
    Status waitForAll()
    {
        {
            std::unique_lock lock(mutex_);
            all_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return finished_; });
        }
        if (thread_.joinable())
            thread_.join();
        return notWritten();
    }

    // A page being written is finished before serveAsked sees stopping_; the joinable check lets
    // stop() follow waitForAll() or run twice.
    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable())
            thread_.join();
    }

    // Pages outside the range count as written, as they are never to be written here.
    bool written(int page)
    {
        std::lock_guard lock(mutex_);
        return page < 0 || page > lastPage_ || written_[page];
    }

    bool finished()
    {
        std::lock_guard lock(mutex_);
        return finished_;
    }

    void setPaused(bool paused)
    {
        std::lock_guard lock(mutex_);
        paused_ = paused;
        changed_.notify_all();
    }

private:
    // Under mutex_: why a page is not written.
    Status notWritten() const
    {
        // A recorded failure comes first, then a stop gives the book-not-open message, else Ok.
        if (!failure_)
            return failure_;
        if (stopping_)
            return Status::Error(QCoreApplication::translate("BookStore", "书本没有打开。"));
        return Status::Ok();
    }

    // Walks the stored rows, serving asked pages before each row, then writes blank pages from
    // rows_.size() up to lastPage_. An error with an empty message is how the callback ends the
    // walk early.
    void run()
    {
        bool pastLast = false;
        bool stopped = false;
        Status s = book_.walkPages([&](int page, const QByteArray& bytes) {
            // Rows past the last page are no pages; the walk ends there.
            if (page > lastPage_) {
                pastLast = true;
                return Status::Error(QString());
            }
            // A failed serve ends the walk with its own failure; a stop ends it with an empty
            // error that is never recorded, as stopped is set.
            if (Status served = serveAsked(stopped); !served || stopped)
                return served ? Status::Error(QString()) : served;
            return writeOnce(page, bytes);
        });
        // Ending the walk at the first row past lastPage_ is no failure.
        if (pastLast)
            s = Status::Ok();
        // Pages the book has no row for are blank.
        for (int page = int(rows_.size()); s && !stopped && page <= lastPage_; ++page) {
            s = serveAsked(stopped);
            if (s && !stopped)
                s = writeOnce(page, blank());
        }
        if (s && !stopped) {
            // Every page is written: recovery finds them all, and nothing asked for is not.
            QFile::remove(PagesStillToComeFile(folder_));
            std::lock_guard lock(mutex_);
            asked_.clear();
        }
        std::lock_guard lock(mutex_);
        // A failure is recorded and reported only when no stop was asked for, so closing the book
        // mid-walk stays silent. finished_ is set in every case so that every waiter wakes.
        if (!stopped && !stopping_ && !s) {
            failure_ = s;
            failed_(s.message());
        }
        finished_ = true;
        changed_.notify_all();
    }

    // Writes the pages someone waits for, and waits while paused with none asked for; stopped
    // is set when the writing is to end.
    Status serveAsked(bool& stopped)
    {
        // Wakes when stopping, when a page is asked for, when not paused or when waitForAll wants
        // everything, so a paused writer with nothing asked for blocks here between pages.
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !asked_.empty() || !paused_ || all_; });
            if (stopping_) {
                stopped = true;
                return Status::Ok();
            }
            if (asked_.empty())
                return Status::Ok();
            // std::set hands out the lowest asked page first.
            const int page = *asked_.begin();
            asked_.erase(asked_.begin());
            // A page the walk already wrote needs no second write.
            if (written_[page])
                continue;
            // Unlocked while reading and writing, so waiters can add pages and check flags
            // meanwhile.
            lock.unlock();
            QByteArray bytes;
            // A page past the book's rows is written blank, with nothing read.
            Status s = page < rows_.size() ? book_.readPage(rows_, page, bytes) : Status::Ok();
            if (s)
                s = writeOnce(page, page < rows_.size() ? bytes : blank());
            if (!s)
                return s;
        }
    }

    // Only this thread writes pages, so a page it finds unwritten stays so until it writes it.
    Status writeOnce(int page, const QByteArray& bytes)
    {
        {
            std::lock_guard lock(mutex_);
            if (written_[page])
                return Status::Ok();
        }
        const Status s = WriteEditorPage(book_, page, bytes, folder_);
        std::lock_guard lock(mutex_);
        // A failed write leaves the flag false; waiters keep waiting until run() records the
        // failure and sets finished_.
        written_[page] = s.ok();
        changed_.notify_all();
        return s;
    }

    const QByteArray& blank()
    {
        // Built on first use and kept for every later blank page.
        if (blank_.isEmpty())
            blank_ = BlankPageJpeg();
        return blank_;
    }

    BookFile& book_;
    const BookFile::PageRows rows_;
    const qint16 lastPage_;
    const QString folder_;
    const std::function<void(const QString&)> failed_;
    QByteArray blank_; // the thread's own
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_:
    std::vector<bool> written_;
    // Pages a waitFor call wants next, served lowest first.
    std::set<int> asked_;
    bool paused_ = false;
    bool all_ = false;
    bool stopping_ = false;
    bool finished_ = false;
    Status failure_ = Status::Ok();
};

PageStore::PageStore(QObject* parent) : QObject(parent) {}

PageStore::~PageStore() = default;

void PageStore::setFolder(const QString& folder)
{
    stopWriting();
    folder_ = folder;
}

void PageStore::writeInBackground(BookFile& book, BookFile::PageRows rows, qint16 lastPage)
{
    // The earlier thread is stopped and joined first, so only one thread writes at a time; paused_
    // is handed on so a store paused beforehand starts paused.
    stopWriting();
    // The failure reaches the user from the store's thread; a store gone by then tells no one.
    const auto failed = [this](const QString& problem) {
        QMetaObject::invokeMethod(this, [this, problem] { emit backgroundWritingFailed(problem); },
                                  Qt::QueuedConnection);
    };
    writing_ = std::make_unique<Writing>(book, std::move(rows), lastPage, folder_, paused_, failed);
}

Status PageStore::ensurePage(int page) const
{
    // With no writing under way, every page counts as in place.
    return writing_ ? writing_->waitFor(page) : Status::Ok();
}

Status PageStore::ensureAllPages() const
{
    return writing_ ? writing_->waitForAll() : Status::Ok();
}

bool PageStore::writingInBackground() const
{
    return writing_ && !writing_->finished();
}

bool PageStore::pageWritten(int page) const
{
    return !writing_ || writing_->written(page);
}

void PageStore::stopWriting()
{
    // Destroying the Writing stops and joins its thread.
    writing_.reset();
}

void PageStore::pauseBackgroundWriting(bool paused)
{
    // Kept for the next writeInBackground as well.
    paused_ = paused;
    if (writing_)
        writing_->setPaused(paused);
}

// Waits for the page first; the path returned is built the same whether or not the page was
// written. PristineWords leaves the switch to reach the last return.
QString PageStore::path(int page, File file) const
{
    ensurePage(page);
    switch (file) {
    case File::Picture:
        return folder_ + PageFileName(page);
    case File::Pristine:
        return folder_ + PristineFileName(page);
    case File::Words:
        return folder_ + LayerFileName(page);
    case File::PristineWords:
        break;
    }
    return folder_ + PristineLayerFileName(page);
}

bool PageStore::holdsPicture(int page) const
{
    return QFile::exists(path(page));
}

bool PageStore::holdsPages() const
{
    return !folder_.isEmpty() && WorkFolderHoldsPages(folder_);
}

QImage PageStore::picture(int page) const
{
    QImage image;
    readPicture(page, image);
    return image;
}

Status PageStore::readPicture(int page, QImage& picture) const
{
    return LoadPicture(path(page), picture);
}

Status PageStore::readWords(int page, TextLayer& words) const
{
    return ReadPageLayer(path(page, File::Words), words);
}

Status PageStore::change(int page, const std::function<Status()>& work)
{
    // pageAboutToChange is always emitted, but pageChanged only when an identity differs. A work
    // that fails before touching any file therefore announces nothing. Replacing the picture
    // through a rename gives it a new inode, so that change is announced.
    const PageIdentity before = identityOf(*this, page);
    emit pageAboutToChange(page);
    const Status done = work();
    if (identityOf(*this, page) != before)
        emit pageChanged(page);
    return done;
}

Status PageStore::writePage(Surface& surface, int page, const TextLayer& addedWords, const JpegEncoder& encoder)
{
    return change(page, [&] {
        // The words are added only after the picture was written.
        if (Status s = WritePageImage(surface, path(page), encoder); !s)
            return s;
        return AddToPageLayer(path(page, File::Words), addedWords);
    });
}

Status PageStore::writePrintedPage(Surface& surface, int page)
{
    // Taken from the surface, so the same lines are not added twice.
    const TextLayer printed = surface.takePrintedLines();
    return writePage(surface, page, printed);
}

Status PageStore::replacePage(Surface& surface, int page)
{
    return change(page, [&] {
        const Status written = WritePageImage(surface, path(page));
        // The words are cleared only once the new picture is in place.
        return written ? WritePageLayer(path(page, File::Words), {}) : written;
    });
}

Status PageStore::writeFile(int page, File file, const QByteArray& bytes)
{
    return change(page, [&] { return WriteFileAtomically(path(page, file), bytes); });
}

Status PageStore::makePristine(int page)
{
    return change(page, [&] {
        // Each step is tried: the first failure is what the caller hears.
        Status failure = CopyFileOver(path(page), path(page, File::Pristine));
        for (File words : {File::Words, File::PristineWords}) {
            const Status cleared = WritePageLayer(path(page, words), {});
            // Only the first failure is kept; later steps still run.
            if (failure && !cleared)
                failure = cleared;
        }
        return failure;
    });
}

Status PageStore::restorePage(int page)
{
    return change(page, [&] {
        const Status copied = CopyFileOver(path(page, File::Pristine), path(page));
        // The pristine words are copied only when the picture came back.
        return copied ? CopyPageLayer(path(page, File::PristineWords), path(page, File::Words)) : copied;
    });
}

Status PageStore::clearWords(int page)
{
    return change(page, [&] { return WritePageLayer(path(page, File::Words), {}); });
}

// Walks from lastPage down so each page is copied up before its own slot is overwritten. With page
// 2 and lastPage 4: 3 goes to 4, 2 to 3, then 1 to 2. Each step is announced separately, and a
// failure does not stop the walk.
Status PageStore::insertPage(int page, int lastPage)
{
    Status failure = Status::Ok();
    const auto keep = [&failure](const Status& s) {
        if (failure && !s)
            failure = s;
    };
    for (int i = lastPage; i >= page; --i) {
        change(i, [&] {
            if (holdsPicture(i))
                keep(CopyFileOver(path(i), folder_ + QStringLiteral("guodu.jpg")));
            // Page 0 has no page before it, so it keeps its own files.
            if (i > 0) {
                keep(CopyFileOver(path(i - 1), path(i)));
                keep(CopyPageLayer(path(i - 1, File::Words), path(i, File::Words)));
            }
            return Status::Ok();
        });
    }
    // Sent after each moved page had its own pageChanged.
    emit pagesChanged();
    return failure;
}

bool PageStore::putBack(int page, File file, const std::function<bool(const QString& path)>& place)
{
    bool placed = false;
    // Through change(): announced before and after.
    change(page, [&] {
        // The result comes from place alone; change() itself reports Ok here.
        placed = place(path(page, file));
        return Status::Ok();
    });
    return placed;
}

void PageStore::announceAllPages()
{
    emit pagesChanged();
}
