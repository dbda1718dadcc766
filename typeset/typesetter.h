#pragma once

#include <QImage>
#include <QStringList>
#include <functional>

#include "platform/status.h"
#include "typeset/linestream.h"
#include "typeset/typesetsettings.h"

class BookSession;
class Surface;
struct PressedPage;

// The line editor's print engine: lays the editor's text out block by block onto the pages
// of the session's book, composing each page on the page canvas and writing its file at once.
// The text is taken when the first print opens the stream; later edits count only after
// clear(). It shows nothing itself: pageShown tells the window which page was printed.
// A page that cannot be read or written stops the command with its message and leaves the
// engine and the current page as they were before that page.
// An automatic run composes and encodes pages ahead on worker threads, each with a canvas of
// its own, while the pages are written, reported and counted one by one in page order as a
// single page command would: a page composed ahead of a stop or a failure is dropped unwritten.
class Typesetter {
public:
    enum class StreamState { NotOpen = 0, Open = 1, Finished = 2 };
    // Called with the current page after a page file has been written.
    using PageShown = std::function<void(int page)>;
    // Called before each page of an automatic run with the page about to be printed, the
    // pass (from 1) and the number of passes; false stops the run before that page.
    using AutoPrintProgress = std::function<bool(int page, int pass, int passes)>;
    // Called in page order, some pages ahead of the printing, before an automatic run reads a
    // page's picture; a failure is that page's failure.
    using PageFetch = std::function<Status(int page)>;
    // An automatic run's pages carried in memory instead of through the work folder, for a
    // run whose work folder no one else sees. take gives a page's picture and its words as
    // stored (JSON, empty when none), in page order some pages ahead of the printing; put
    // receives each page printed, in page order before it is reported, with all its words as
    // the page's files would have held them. A failure of either is that page's failure.
    struct PageCarrier {
        std::function<Status(int page, QByteArray& picture, QByteArray& words)> take;
        std::function<Status(int page, const QByteArray& picture, const QByteArray& words)> put;
    };

    // pageCanvas: page-sized, in pixels, drawing persistent. fittingCanvas: the canvas that
    // brings a page to the page size, in twips.
    Typesetter(BookSession& book, Surface& pageCanvas, Surface& fittingCanvas, PageShown pageShown = {});

    StreamState streamState() const { return place_.state; }
    // The lines of the last page printed; at least 31 slots, more when a page needs them.
    const QStringList& pageLines() const { return pageLines_; }
    // The pages of the last print command on which a line runs past the page's right edge,
    // in the order printed.
    const QList<int>& pagesRunOver() const { return pagesRunOver_; }
    // True once the text has been printed to its end (rather than stopped by the last page):
    // the print commands then do nothing until clear().
    bool textUsedUp() const { return place_.state == StreamState::Finished && place_.textUsedUp; }

    // "印刷到当前页": the next block onto the current page, brought to the page size first.
    Status printToCurrentPage(const QString& text, const TypesetSettings& settings);
    // "印刷到下一页": the next block onto the page after the current one.
    Status printToNextPage(const QString& text, const TypesetSettings& settings);
    // The page step of "印刷到下一页", without its check for an empty text or a finished stream;
    // a page it prints with a line too long is added to pagesRunOver().
    Status printNextPage(const QString& text, const TypesetSettings& settings);
    // "自动印刷": printNextPage once for each page from the current page to the last, until
    // the text runs out, the last page is passed or progress says stop (which leaves the stream
    // open, so printing can go on later from there).
    Status autoPrint(const QString& text, const TypesetSettings& settings,
                     const AutoPrintProgress& progress = {}, const PageFetch& fetch = {});
    // The same with the pages carried: no page file is read or written, the pages stay as they
    // were in the work folder, and the page canvas is not drawn on.
    Status autoPrint(const QString& text, const TypesetSettings& settings, const AutoPrintProgress& progress,
                     const PageCarrier& carrier);
    // The worker threads an automatic run composes pages on; one per core unless set.
    void setPressWorkers(int workers) { pressWorkers_ = workers; }
    // Closes the stream; the next print starts the text afresh. "清除", a new import and
    // closing the line editor all come here.
    void clear();

private:
    // Where the text stands; a copy is a bookmark of it.
    struct TextPlace {
        LineStream stream;
        StreamState state = StreamState::NotOpen;
        bool textUsedUp = false;
    };

    Status autoPrint(const QString& text, const TypesetSettings& settings, const AutoPrintProgress& progress,
                     const PageFetch& fetch, const PageCarrier* carrier);
    bool canPrint(const QString& text) const;
    // The next page's lines from place, the stream opened on text first if need be.
    static QStringList takePageLines(TextPlace& place, const QString& text, int linesPerPage);
    // Closes the stream for good: the text ran out or the pages did.
    static void finish(TextPlace& place, bool textUsedUp);
    // The page would pass the last page: the text ends there, on the last page.
    void stopAtLastPage();
    Status fitPageToCanvas(int page, QImage& fitted);
    Status printOnto(int page, const QImage& picture, const QString& text, const TypesetSettings& settings);
    // Writes a page composed on a press worker as PageStore::writePrintedPage would have from the page canvas.
    Status writePressed(int page, const PressedPage& pressed, const TypesetSettings& settings);
    void pagePrinted(int page, TextPlace after, QStringList lines, bool runsOver);

    BookSession& book_;
    Surface& pageCanvas_;
    Surface& fittingCanvas_;
    PageShown pageShown_;
    TextPlace place_;
    QStringList pageLines_;
    QList<int> pagesRunOver_;
    int pressWorkers_ = 0;
};
