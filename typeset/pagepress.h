#pragma once

#include <QByteArray>
#include <QImage>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/status.h"
#include "platform/textlayer.h"

class Surface;

// A page composed and encoded on a press worker, not written yet.
struct PressedPage {
    Status loaded = Status::Ok();  // reading the page's picture
    QImage image;                  // the composed page
    QByteArray jpeg;               // the page encoded, when encoded
    bool encoded = false;
    int encodeStatus = 0;          // the encoder's error number, when not encoded
    TextLayer lines;               // the lines printed on it, in print order
    bool runsOver = false;
    double cursorY = 0;            // where printing left the canvas's cursor
    QByteArray words;              // carried in memory: all the page's words as stored, JSON
};

// Composes pages on worker threads, each with a canvas of its own set up like the model
// canvas, and hands them back in the order they were queued. Jobs must not touch files
// other than to read: whatever they make is only written by whoever takes it, so a page
// composed ahead and never taken leaves no trace.
class PagePress {
public:
    using Job = std::function<PressedPage(Surface& canvas)>;

    PagePress(const Surface& model, int workers);
    // Waits for the jobs being worked on; the others are dropped.
    ~PagePress();
    PagePress(const PagePress&) = delete;
    PagePress& operator=(const PagePress&) = delete;

    void submit(Job job);
    // Waits for the oldest job not taken yet and hands over its page.
    PressedPage takeNext();

private:
    struct CanvasModel;
    void run(const CanvasModel& model);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_:
    std::deque<std::pair<quint64, Job>> jobs_;
    std::map<quint64, PressedPage> done_;
    quint64 submitted_ = 0;
    quint64 taken_ = 0;
    bool stopping_ = false;
};
