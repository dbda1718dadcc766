#pragma once

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "editions/pdfflate.h"

class PdfTextFont;

// Makes pages' content streams with their words on a thread of its own, one page after the
// other in the order they are given, while the pages' pictures are read and written: reading
// a layer, laying its lines out and compressing them costs a good part of what carrying the
// picture does, and this way the two go side by side. The font is the thread's while pages it
// was given are not taken.
class PdfWordsThread {
public:
    explicit PdfWordsThread(PdfTextFont& font);
    // Drops the pages not done yet.
    ~PdfWordsThread();
    PdfWordsThread(const PdfWordsThread&) = delete;
    PdfWordsThread& operator=(const PdfWordsThread&) = delete;

    // A page of layerJson (text layer JSON), pageHeight pixels high, whose content begins with
    // picture: the operators placing the page's pixels on the sheet (left open for the words,
    // which are in page pixels) and drawing its picture.
    void add(const QByteArray& layerJson, int pageHeight, const QByteArray& picture);
    // The content of the page given first of those not taken yet, Flate compressed, or empty
    // when its layer has no lines; waits for it to be made.
    QByteArray take();

private:
    struct Page {
        QByteArray layerJson;
        int pageHeight;
        QByteArray picture;
    };
    void run();
    QByteArray content(const Page& page);

    PdfTextFont& font_;
    PdfFlater flater_;
    std::mutex mutex_;
    // Each side is woken only while it waits, and the thread only for a few pages or when
    // the caller waits: waking costs a system call.
    std::condition_variable given_;
    std::condition_variable made_;
    bool threadWaits_ = false;
    bool callerWaits_ = false;
    std::deque<Page> pages_;
    std::deque<QByteArray> done_;
    bool stopping_ = false;
    std::thread thread_;
};
