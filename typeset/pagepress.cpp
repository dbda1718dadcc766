#include "typeset/pagepress.h"

#include "platform/surface.h"

// What a worker's canvas copies from the model: what a page's drawing depends on that the
// job does not set itself. Pages are printed across on an opaque canvas, a new canvas's own.
struct PagePress::CanvasModel {
    QSize size;
    bool persistent;
    QColor backgroundColour;
};

PagePress::PagePress(const Surface& model, int workers)
{
    const CanvasModel canvas{model.size(), model.isPersistent(), model.backgroundColour()};
    for (int i = 0; i < qMax(1, workers); ++i)
        workers_.emplace_back([this, canvas] { run(canvas); });
}

PagePress::~PagePress()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        changed_.notify_all();
    }
    for (std::thread& worker : workers_)
        worker.join();
}

void PagePress::submit(Job job)
{
    std::lock_guard lock(mutex_);
    jobs_.emplace_back(submitted_++, std::move(job));
    changed_.notify_all();
}

PressedPage PagePress::takeNext()
{
    std::unique_lock lock(mutex_);
    const quint64 next = taken_++;
    changed_.wait(lock, [&] { return done_.count(next) > 0; });
    PressedPage page = std::move(done_.at(next));
    done_.erase(next);
    return page;
}

void PagePress::run(const CanvasModel& model)
{
    // Made on the worker's own thread, which alone draws on it.
    Surface canvas(model.size);
    canvas.setPersistent(model.persistent);
    canvas.setBackgroundColour(model.backgroundColour);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            return;
        auto [number, job] = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        PressedPage page = job(canvas);
        lock.lock();
        done_.emplace(number, std::move(page));
        changed_.notify_all();
    }
}
