#include "editions/pdfwordsthread.h"

#include "editions/pdfwords.h"
#include "platform/textlayer.h"

namespace {

// The thread is woken for a few pages at once, not for each.
constexpr size_t kPagesToWakeFor = 8;

} // namespace

// thread_ is the last member declared, so every other member is built before the thread starts
// running run().
PdfWordsThread::PdfWordsThread(PdfTextFont& font) : font_(font), thread_([this] { run(); }) {}

PdfWordsThread::~PdfWordsThread()
{
    {
        const std::lock_guard lock(mutex_);
        // The worker checks stopping_ before it takes a page, so pages still queued are dropped.
        stopping_ = true;
    }
    given_.notify_one();
    thread_.join();
}

void PdfWordsThread::add(const QByteArray& layerJson, int pageHeight, const QByteArray& picture)
{
    const std::lock_guard lock(mutex_);
    pages_.push_back({layerJson, pageHeight, picture});
    if (threadWaits_ && pages_.size() >= kPagesToWakeFor)
        given_.notify_one();
}

QByteArray PdfWordsThread::take()
{
    std::unique_lock lock(mutex_);
    // With fewer than kPagesToWakeFor pages added, add() never woke the worker, and without this
    // wake-up take() would wait forever.
    if (threadWaits_ && !pages_.empty())
        given_.notify_one();
    callerWaits_ = true;
    made_.wait(lock, [this] { return !done_.empty(); });
    callerWaits_ = false;
    QByteArray content = std::move(done_.front());
    done_.pop_front();
    return content;
}

void PdfWordsThread::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        threadWaits_ = true;
        given_.wait(lock, [this] { return !pages_.empty() || stopping_; });
        threadWaits_ = false;
        if (stopping_)
            return;
        Page page = std::move(pages_.front());
        pages_.pop_front();
        // The page is built with the lock released, so add() and take() go on meanwhile.
        lock.unlock();
        QByteArray made = content(page);
        lock.lock();
        done_.push_back(std::move(made));
        if (callerWaits_)
            made_.notify_one();
    }
}

QByteArray PdfWordsThread::content(const Page& page)
{
    TextLayer layer;
    TextLayerFromJson(page.layerJson, layer);
    const QByteArray words = PdfWordsOperators(layer, page.pageHeight, font_);
    // A page with no words gets an empty result, not a compressed picture-only stream.
    if (words.isEmpty())
        return {};
    return flater_.compressContent(page.picture + words + "\nQ");
}
