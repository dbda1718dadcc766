#pragma once

#include <QTimer>

#include "bookstore/bookmemory.h"
#include "platform/status.h"
#include "reader/readerbook.h"
#include "widgets/borderlesswindow.h"

class AppWindows;
class BookSession;
class PageFlipView;
class ReaderBar;
class SearchPanel;
class ThumbnailStrip;

// The page-flip reader window.
class ReaderWindow : public BorderlessWindow {
    Q_OBJECT

public:
    // Builds the reader beside the page editor when one is open and shows session's open
    // book, if any. The session stays the caller's; the reader opens other books by itself.
    ReaderWindow(BookSession& session, AppWindows& windows);
    ~ReaderWindow() override;

    // Opens a book file in the reader by itself, as "打开书本文件" does with the chosen file.
    Status openBook(const QString& bookPath);

    ReaderBook& book() { return book_; }
    // The view that shows the pages from the folder's files, made by the first build.
    PageFlipView* pageView() const { return pageView_; }

    // The thumbnails under the pages, shown and hidden by "缩略图" and T.
    void showThumbnails(bool shown);
    // The strip for searching the pages' words under them, shown by "搜索" and Ctrl+F with its
    // box ready for typing; hidden, no line found stays outlined.
    void showSearch(bool shown);
    // The pages over the whole screen, their spread kept whole; F11 and Escape leave it.
    void setFullScreen(bool fullScreen);

protected:
    // Closed by the window system, it leaves as "退出" does.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Full screen comes as a resize, at once or later as the window system gets to it.
    void resizeEvent(QResizeEvent* event) override;

private:
    void openBookFile();  // 打开书本文件
    void openMovieFile(); // 打开swf文件
    void reload();        // 重载
    void quit();          // 退出
    void showHelp();

    // Makes the page view the first time; later calls only place it again.
    void buildPageView();
    // Places the pages, the thumbnails, the search and the row under them for the window's size.
    void placeViews();
    // F3 and Shift+F3: the next or previous line found, the search shown.
    void findAgain(bool forward);
    // Shows the pages in the folder of the book's movie file, read the way that book was read
    // last, and offers to go on where it was left.
    void showMovieFolder();
    void rememberPageRead();
    // Remembers the page read and writes no more pages into the folder shown, which may go.
    void leaveBook();
    void tell(const QString& text);

    AppWindows& windows_;
    ReaderBook book_;
    PageFlipView* pageView_ = nullptr;
    ReaderBar* bar_ = nullptr;
    ThumbnailStrip* thumbnails_ = nullptr;
    SearchPanel* search_ = nullptr;
    BookMemory memory_;
    // The page read is remembered once turning stops for a moment.
    QTimer rememberPage_;
    bool pageUnremembered_ = false;
};
