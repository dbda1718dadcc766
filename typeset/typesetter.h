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
// of the session's book, composing each page on the page canvas and writing its file at once.
// The text is taken when the first print opens the stream; later edits count only after
// clear(). It shows nothing itself: pageShown tells the window which page was printed.
// A page that cannot be read or written stops the command with its message and leaves the
// engine and the current page as they were before that page.
class Typesetter {
public:
    enum class StreamState { NotOpen = 0, Open = 1, Finished = 2 };
    // Called with the current page after a page file has been written.
    using PageShown = std::function<void(int page)>;
    // Called before each page of an automatic run with the page about to be printed, the
    // pass (from 1) and the number of passes; false stops the run before that page.
    using AutoPrintProgress = std::function<bool(int page, int pass, int passes)>;

    // pageCanvas: page-sized, in pixels, drawing persistent. fittingCanvas: the canvas that
    // brings a page to the page size, in twips.
    Typesetter(BookSession& book, Surface& pageCanvas, Surface& fittingCanvas, PageShown pageShown = {});

    StreamState streamState() const { return state_; }
    // The lines of the last page printed; at least 31 slots, more when a page needs them.
    const QStringList& pageLines() const { return pageLines_; }
    // The pages of the last print command on which a line runs past the page's right edge,
    // in the order printed.
    const QList<int>& pagesRunOver() const { return pagesRunOver_; }
    // True once the text has been printed to its end (rather than stopped by the last page):
    // the print commands then do nothing until clear().
    bool textUsedUp() const { return state_ == StreamState::Finished && textUsedUp_; }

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
                     const AutoPrintProgress& progress = {});
    // Closes the stream; the next print starts the text afresh. "清除", a new import and
    // closing the line editor all come here.
    void clear();

private:
    bool canPrint(const QString& text) const;
    void openStream(const QString& text);
    // Closes the stream for good: the text ran out or the pages did.
    void finish(bool textUsedUp);
    // The page would pass the last page: the text ends there, on the last page.
    void stopAtLastPage();
    void fillBuffer(int linesPerPage);
    Status fitPageToCanvas(int page, QImage& fitted);
    // True when a line runs past the canvas's right edge.
    bool printPageLines(const QImage& page, const TypesetSettings& settings);
    Status printOnto(int page, const QImage& picture, const QString& text, const TypesetSettings& settings);

    BookSession& book_;
    Surface& pageCanvas_;
    Surface& fittingCanvas_;
    PageShown pageShown_;
    StreamState state_ = StreamState::NotOpen;
    bool textUsedUp_ = false;
    LineStream stream_;
    QStringList pageLines_;
    QList<int> pagesRunOver_;
};
