/*
 * Loads page pictures on a worker thread started by the constructor. The UI thread queues jobs in
 * jobs_ under mutex_; the thread takes them from the front, writes a page from the book file first
 * when a book is set, decodes it without the lock and posts the result to deliver on the object's
 * thread. Bumping generation_ drops results for a folder since left, and bumping writer_ stops
 * writes from a book since replaced. Whole pages are held only within the range keepNear last set;
 * thumbnails sit in a cache emptied whenever a new box is asked for.
 */
#include "reader/pageloader.h"

#include <QFileInfo>
#include <QImageReader>
#include <memory>

#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "reader/bookpagefiles.h"

namespace {

// QCache counts cost, and thumbnails go in at the default cost of 1, so this caps them at 400.
constexpr int kThumbnailsKept = 400;
// Thumbnails asked for and not made yet: more than a strip shows, so older asks are dropped.
constexpr int kThumbnailsQueued = 48;

// The picture in the file, whatever its name says; within box when one is given, decoded at
// that size where the format allows (JPEG at 1/2, 1/4, 1/8).
QImage decode(const QString& path, QSize box)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // When the file gives no size, the picture is decoded whole; expandedTo keeps a very thin
    // picture from scaling to zero pixels.
    if (!box.isEmpty()) {
        const QSize size = reader.size();
        if (size.isValid())
            reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    return reader.read();
}

} // namespace

PageLoader::PageLoader(QObject* parent) : QObject(parent)
{
    thumbnails_.setMaxCost(kThumbnailsKept);
    // thread_ is declared last, so every member run() reads is constructed before the thread
    // starts.
    thread_ = std::thread([this] { run(); });
}

PageLoader::~PageLoader()
{
    {
        // Set under the lock so the wait predicate in run() cannot miss it; join then waits for
        // any job under way.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PageLoader::showFolder(const QString& folder, const QString& bookPath)
{
    clear();
    {
        std::lock_guard lock(mutex_);
        folder_ = folder;
    }
    writeFrom(bookPath);
}

void PageLoader::writeFrom(const QString& bookPath)
{
    {
        std::lock_guard lock(mutex_);
        bookPath_ = bookPath;
        ++writer_;
    }
    // Taking and at once dropping writing_ waits out a write the thread began under the old
    // writer_; any write after it checks the new one.
    std::lock_guard waitForWrite(writing_);
}

void PageLoader::clear()
{
    {
        std::lock_guard lock(mutex_);
        jobs_.clear();
        folder_.clear();
        // Results already decoded for the old folder now fail deliver's generation check.
        ++generation_;
    }
    writeFrom(QString());
    first_ = 0;
    // An empty range, so holdPage keeps nothing until keepNear sets one.
    last_ = -1;
    near_.clear();
    damaged_.clear();
    thumbnails_.clear();
}

void PageLoader::keepNear(int first, int last, int centre)
{
    first_ = first;
    last_ = last;
    near_.removeIf([&](const auto& held) { return held.key() < first || held.key() > last; });
    QList<int> missing;
    // Walks outwards from centre: with first 3, last 8, centre 5 the order is 5, 4, 6, 3, 7, 8,
    // stopping once both sides pass the range.
    for (int away = 0; centre - away >= first || centre + away <= last; ++away) {
        for (int page : {centre - away, centre + away}) {
            if (page >= first && page <= last && !near_.contains(page) && !missing.contains(page))
                missing.append(page);
        }
    }
    queuePages(missing);
}

void PageLoader::queuePages(const QList<int>& pages)
{
    {
        std::lock_guard lock(mutex_);
        // Queued whole pages are dropped; pushing the new ones to the front in reverse puts them
        // ahead of thumbnails in missing's order.
        std::erase_if(jobs_, [](const Job& job) { return job.box.isEmpty(); });
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)
            jobs_.push_front({*page, QSize()});
    }
    wake_.notify_one();
}

QImage PageLoader::page(int page, bool now)
{
    if (const auto held = near_.constFind(page); held != near_.cend())
        return *held;
    // With now the file is decoded here on the calling thread, and the picture is held only if
    // page lies in the range.
    if (!now || folder_.isEmpty() || !QFileInfo::exists(folder_ + PageFileName(page)))
        return {};
    const QImage picture = decode(folder_ + PageFileName(page), QSize());
    holdPage(page, picture);
    return picture;
}

QImage PageLoader::thumbnail(int page, QSize box)
{
    if (box != thumbnailBox_) {
        thumbnails_.clear();
        thumbnailBox_ = box;
    }
    if (const QImage* made = thumbnails_.object(page))
        return *made;
    {
        std::lock_guard lock(mutex_);
        const Job job{page, box};
        // A job already queued is not queued twice.
        if (folder_.isEmpty() || std::find(jobs_.begin(), jobs_.end(), job) != jobs_.end())
            return {};
        jobs_.push_back(job);
        const auto isThumbnail = [](const Job& queued) { return !queued.box.isEmpty(); };
        // Past the limit the oldest queued thumbnail, nearest the front, is dropped.
        if (std::count_if(jobs_.begin(), jobs_.end(), isThumbnail) > kThumbnailsQueued)
            jobs_.erase(std::find_if(jobs_.begin(), jobs_.end(), isThumbnail));
    }
    wake_.notify_one();
    return {};
}

void PageLoader::run()
{
    std::unique_ptr<BookPageFiles> files;
    int filesWriter = -1;
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            return;
        const Job job = jobs_.front();
        jobs_.pop_front();
        const QString folder = folder_;
        const QString bookPath = bookPath_;
        const int generation = generation_;
        const int writer = writer_;
        lock.unlock();

        // The book is reopened only when writer_ changed; an empty bookPath leaves no files and
        // nothing is written.
        if (filesWriter != writer) {
            filesWriter = writer;
            files = bookPath.isEmpty() ? nullptr : openBook(bookPath, folder, generation);
        }
        if (files) {
            std::lock_guard writing(writing_);
            // writing_ is taken before writer_ is checked, which is what lets writeFrom wait for
            // this write.
            std::unique_lock still(mutex_);
            const bool current = writer == writer_;
            still.unlock();
            // A page that cannot be written shows as the damaged page it then is.
            if (current)
                files->write(job.page);
        }
        const QImage picture = decode(folder + PageFileName(job.page), job.box);
        // A queued call on this runs deliver on the thread owning the object, so near_ and the
        // cache are touched there only.
        QMetaObject::invokeMethod(this, [this, generation, job, picture] { deliver(generation, job, picture); },
                                  Qt::QueuedConnection);
    }
}

std::unique_ptr<BookPageFiles> PageLoader::openBook(const QString& bookPath, const QString& folder, int generation)
{
    std::unique_ptr<BookPageFiles> files;
    ExtractReport report;
    // bookDamaged is posted only when the rows were read and the report shows damage.
    if (!BookPageFiles::open(bookPath, folder, files) || !files->readRows(report) || !report.damaged())
        return files;
    QMetaObject::invokeMethod(
        this,
        [this, generation, message = report.damageMessage()] {
            if (std::lock_guard lock(mutex_); generation != generation_)
                return;
            emit bookDamaged(message);
        },
        Qt::QueuedConnection);
    return files;
}

void PageLoader::deliver(int generation, const Job& job, const QImage& picture)
{
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_)
            return;
    }
    if (!job.box.isEmpty()) {
        if (job.box != thumbnailBox_)
            return;
        // A page that holds no picture shows as blank paper here too.
        QImage shown = picture;
        if (shown.isNull()) {
            // Blank paper three quarters as wide as the box is tall.
            shown = QImage(job.box.width() * 3 / 4, job.box.height(), QImage::Format_RGB32);
            shown.fill(Qt::white);
        }
        thumbnails_.insert(job.page, new QImage(shown));
        emit thumbnailReady(job.page);
        return;
    }
    // A page left the range, or was decoded at once through page(), is dropped.
    if (job.page < first_ || job.page > last_ || near_.contains(job.page))
        return;
    holdPage(job.page, picture);
    emit pageReady(job.page);
}

void PageLoader::holdPage(int page, const QImage& picture)
{
    if (page >= first_ && page <= last_)
        near_.insert(page, picture);
    // Damage is recorded even outside the range, and signalled once per page until clear.
    if (picture.isNull() && !damaged_.contains(page)) {
        damaged_.insert(page);
        emit pageDamaged(page);
    }
}
