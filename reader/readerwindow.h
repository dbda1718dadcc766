#pragma once

#include "platform/borderlesswindow.h"
#include "platform/status.h"
#include "reader/readerbook.h"

class AppWindows;
class BookSession;
class PageFlipView;

// The page-flip reader window.
class ReaderWindow : public BorderlessWindow {
    Q_OBJECT

public:
    // Builds the reader beside the page editor when one is open and shows session's open
    // book, if any. The session stays the caller's; the reader opens other books by itself.
    ReaderWindow(BookSession& session, AppWindows& windows);

    // Opens a book file in the reader by itself, as "打开书本文件" does with the chosen file.
    Status openBook(const QString& bookPath);

    ReaderBook& book() { return book_; }
    // The view that shows the pages from the folder's files, made by the first build.
    PageFlipView* pageView() const { return pageView_; }

protected:
    // Closed by the window system, it leaves as "退出" does.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void openBookFile();  // 打开书本文件
    void openMovieFile(); // 打开swf文件
    void reload();        // 重载
    void quit();          // 退出
    void showHelp();

    // Makes the page view the first time; later calls only place it again.
    void buildPageView();
    // Shows the pages in the folder of the book's movie file.
    void showMovieFolder();
    void tell(const QString& text);

    AppWindows& windows_;
    ReaderBook book_;
    PageFlipView* pageView_ = nullptr;
};
