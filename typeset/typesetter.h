#pragma once

#include <QImage>
#include <QStringList>
#include <functional>

#include "platform/status.h"
#include "typeset/linestream.h"
#include "typeset/typesetsettings.h"

class BookSession;
class Surface;

// The line editor's print engine: lays the editor's text out block by block onto the pages
// of the session's book, composing each page on PageCanvas and writing its file at once.
// The text is taken when the first print opens the stream; later edits count only after
// Clear. It shows nothing itself: pageShown tells the window which page was printed.
// A page that cannot be read or written stops the command with its message and leaves the
// engine and CurrentPage as they were before that page.
class Typesetter {
public:
    enum class StreamState { NotOpen = 0, Open = 1, Finished = 2 };
    // Called with CurrentPage after a page file has been written.
    using PageShown = std::function<void(int page)>;
    // Called before each page of an automatic run with the page about to be printed, the
    // pass (from 1) and the number of passes; false stops the run before that page.
    using AutoPrintProgress = std::function<bool(int page, int pass, int passes)>;

    // PageCanvas: page-sized, in pixels, drawing persistent. Picture6: the canvas that
    // brings a page to the page size, in twips.
    Typesetter(BookSession& book, Surface& PageCanvas, Surface& Picture6, PageShown pageShown = {});

    StreamState PrintStreamState() const { return state_; }
    // The lines of the last page printed; at least 31 slots, more when a page needs them.
    const QStringList& PageLineBuffer() const { return PageLineBuffer_; }

    // "印刷到当前页": the next block onto page CurrentPage, brought to the page size first.
    Status PrintToCurrentPage(const QString& text, const TypesetSettings& settings);
    // "印刷到下一页": the next block onto page CurrentPage + 1.
    Status PrintToNextPage(const QString& text, const TypesetSettings& settings);
    // The page step of "印刷到下一页", without its check for an empty text or a finished stream.
    Status PrintNextPage(const QString& text, const TypesetSettings& settings);
    // "自动印刷": PrintNextPage once for each page from CurrentPage to LastPage, until the
    // text runs out, the last page is passed or progress says stop (which leaves the stream
    // open, so printing can go on later from there).
    Status AutoPrint(const QString& text, const TypesetSettings& settings,
                     const AutoPrintProgress& progress = {});
    // Closes the stream; the next print starts the text afresh. "清除", a new import and
    // closing the line editor all come here.
    void Clear();

private:
    bool canPrint(const QString& text) const;
    void OpenStream(const QString& text);
    // Closes the stream for good: the text ran out or the pages did.
    void finish();
    // The page would pass LastPage: the text ends there, on the last page.
    void stopAtLastPage();
    void fillBuffer(int LinesPerPage);
    Status FitPageToCanvas(int page, QImage& fitted);
    void PrintPageLines(const QImage& page, const TypesetSettings& settings);
    Status printOnto(int page, const QImage& picture, const QString& text, const TypesetSettings& settings);

    BookSession& book_;
    Surface& PageCanvas_;
    Surface& Picture6_;
    PageShown pageShown_;
    StreamState state_ = StreamState::NotOpen;
    LineStream stream_;
    QStringList PageLineBuffer_;
};
