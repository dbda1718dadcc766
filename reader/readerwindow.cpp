/*
 * Runs the reader window. It builds the page view once, with its bar, thumbnail strip and search
 * panel, places them in twips or across the full screen, and routes signals between them. Books
 * come through ReaderBook, either from the session at construction or opened by the reader itself.
 * showMovieFolder points the view, search and thumbnails at the movie's folder and loads that
 * book's memory. Page turns set pageUnremembered_ and restart a single-shot timer, and
 * rememberPageRead stores the page once. Quitting ends the program when the reader owns it and
 * otherwise deletes the window.
 */
#include "reader/readerwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "bookstore/filedialogs.h"
#include "platform/artwork.h"
#include "platform/programend.h"
#include "platform/services.h"
#include "reader/pageflipview.h"
#include "reader/readerbar.h"
#include "reader/searchpanel.h"
#include "reader/thumbnailstrip.h"
#include "widgets/appwindows.h"
#include "widgets/controlplacement.h"
#include "widgets/helpbutton.h"

namespace {
// Pause after the last turn before the page read is written to the book's memory.
constexpr int kRememberAfterMilliseconds = 1000;
constexpr int kSearchHeightTwips = 1500;
}

// 9000 by 7275 twips is the same size that setFullScreen restores in pixels through TwipsToPixels.
ReaderWindow::ReaderWindow(BookSession& session, AppWindows& windows)
    : BorderlessWindow(tr("读书器"), QSize(9000, 7275)), windows_(windows), book_(session)
{
    setObjectName(QStringLiteral("Form3"));

    // Each entry holds a button's object name, its untranslated caption, its left edge and width
    // in twips, and its handler. All four buttons share top 6720 and height 375.
    struct ButtonPlace {
        const char* name;
        const char* caption;
        int left;
        int width;
        void (ReaderWindow::*click)();
    };
    const ButtonPlace buttons[] = {{"Command1", QT_TR_NOOP("打开书本文件"), 3720, 1335, &ReaderWindow::openBookFile},
                                   {"Command2", QT_TR_NOOP("打开swf文件"), 5160, 1215, &ReaderWindow::openMovieFile},
                                   {"Command3", QT_TR_NOOP("重载"), 6480, 1095, &ReaderWindow::reload},
                                   {"Command4", QT_TR_NOOP("退出"), 7680, 1095, &ReaderWindow::quit}};
    for (const ButtonPlace& place : buttons) {
        // tr works on the stored caption because QT_TR_NOOP marked it for translation in this
        // class's context.
        auto* button = new QPushButton(tr(place.caption), this);
        button->setObjectName(QString::fromLatin1(place.name));
        button->setGeometry(TwipsRect(place.left, 6720, place.width, 375));
        // The keys belong to the pages.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, place.click);
    }

    auto* image2 = new HelpButton(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setGeometry(TwipsRect(600, 6720, 1815, 375));
    connect(image2, &HelpButton::clicked, this, &ReaderWindow::showHelp);

    // Wherever the keys are in the window, the box and the list of lines found among them.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
            [this] { showSearch(true); });
    // F3 goes forward and Shift+F3 goes back. findAgain opens the search first if it is hidden.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { findAgain(true); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { findAgain(false); });

    // Windows are not destroyed when the program ends, so the own work folder goes here.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // leaveBook runs first, so the page read is stored and page writing stops before the
        // folder is deleted.
        leaveBook();
        book_.removeOwnFolder();
    });
    rememberPage_.setSingleShot(true);
    rememberPage_.setInterval(kRememberAfterMilliseconds);
    connect(&rememberPage_, &QTimer::timeout, this, &ReaderWindow::rememberPageRead);

    // Beside the editor when it is open; the reader never brings it into being itself.
    if (const QWidget* editor = windows_.pageEditorIfOpen())
        move(editor->x() + editor->width() - TwipsToPixels(10), editor->y());
    else
        move(screen()->availableGeometry().center() - rect().center());
    // A failure is reported, but the view is still built. The folder is still shown if moviePath_
    // was set before the failure.
    if (Status s = book_.showSharedBook(); !s)
        tell(s.message());
    buildPageView();
    if (!book_.moviePath().isEmpty())
        showMovieFolder();
}

ReaderWindow::~ReaderWindow()
{
    // Before the book's own folder goes with it.
    leaveBook();
}

// writeFrom with an empty path stops the loader from writing pages into a folder that may be
// deleted next.
void ReaderWindow::leaveBook()
{
    rememberPageRead();
    pageView_->pages().writeFrom(QString());
}

Status ReaderWindow::openBook(const QString& bookPath)
{
    // Ensures that pageView_ exists before its loader is used.
    buildPageView();
    // The own folder is emptied for the new book: no page of the one shown may land there.
    pageView_->pages().writeFrom(QString());
    if (Status s = book_.openOwnBook(bookPath); !s) {
        // On failure the loader is pointed back at whatever book the folder still shown needs.
        pageView_->pages().writeFrom(book_.pagesFromBook());
        return s;
    }
    // Called again only to place the views before the new folder is shown.
    buildPageView();
    showMovieFolder();
    return Status::Ok();
}

void ReaderWindow::openBookFile()
{
    const QString chosen = Dialogs().OpenReaderBookDialog(this);
    if (chosen.isEmpty())
        return;
    if (Status s = openBook(chosen); !s)
        tell(s.message());
}

void ReaderWindow::openMovieFile()
{
    // Built before the dialog opens, so showMovieFolder has a view to fill.
    buildPageView();
    const QString chosen = Dialogs().OpenMovieDialog(this);
    if (chosen.isEmpty())
        return;
    if (Status s = book_.chooseMovie(chosen); !s) {
        tell(s.message());
        return;
    }
    showMovieFolder();
}

// Shows the current movie's folder again, rereading its pages and the book's memory. With no
// movie, the views are only placed.
void ReaderWindow::reload()
{
    buildPageView();
    if (!book_.moviePath().isEmpty())
        showMovieFolder();
}

void ReaderWindow::quit()
{
    // When the reader owns the program, it stores the page, deletes both work folders and ends the
    // program. Otherwise the destructor's leaveBook handles the page.
    if (book_.ownsProgram()) {
        leaveBook();
        book_.removeWorkFolders();
        EndProgram();
        return;
    }
    // Gone once this click is over; the next preview makes the reader afresh.
    hide();
    deleteLater();
}

void ReaderWindow::showHelp()
{
    windows_.showHelp(this);
}

void ReaderWindow::closeEvent(QCloseEvent* event)
{
    // Ignored so that quit alone decides between ending the program and deleting the window.
    event->ignore();
    quit();
}

void ReaderWindow::paintEvent(QPaintEvent*)
{
    // The artwork without the window's name, which the view would cut in half.
    QPainter painter(this);
    PaintWindowArtwork(painter, rect(), QString());
}

void ReaderWindow::buildPageView()
{
    // The constructor's call creates these, so bar_, thumbnails_ and search_ are non-null from
    // then on.
    if (!pageView_) {
        pageView_ = new PageFlipView(this);
        pageView_->setObjectName(QStringLiteral("Flash"));
        bar_ = new ReaderBar(*pageView_, this);
        thumbnails_ = new ThumbnailStrip(pageView_->pages(), this);
        thumbnails_->hide();
        search_ = new SearchPanel(this);
        search_->hide();
        connect(bar_, &ReaderBar::searchToggled, this, &ReaderWindow::showSearch);
        connect(search_, &SearchPanel::closeAsked, this, [this] { showSearch(false); });
        connect(search_, &SearchPanel::outlineDropped, pageView_, &PageFlipView::clearOutline);
        // Found lines are gone to as the page box goes to pages.
        connect(search_, &SearchPanel::hitChosen, this, [this](int page, const QRect& box) {
            // The outline is set before the turn, so it is in place when the found page opens.
            pageView_->outlineBox(page, box);
            pageView_->goToPage(page);
        });
        connect(bar_, &ReaderBar::thumbnailsToggled, this, &ReaderWindow::showThumbnails);
        connect(bar_, &ReaderBar::fullScreenClicked, this, [this] { setFullScreen(!isFullScreen()); });
        connect(bar_, &ReaderBar::rightToLeftToggled, this, [this](bool rightToLeft) {
            memory_.setRightToLeft(rightToLeft);
            thumbnails_->setRightToLeft(rightToLeft);
        });
        connect(thumbnails_, &ThumbnailStrip::pageChosen, pageView_, &PageFlipView::goToPage);
        // Pages missing from a book read page by page are found once its rows are read.
        connect(&pageView_->pages(), &PageLoader::bookDamaged, this, &ReaderWindow::tell);
        connect(pageView_, &PageFlipView::spreadChanged, this, [this] {
            thumbnails_->follow(pageView_->spread());
            // Each turn restarts the timer, so the page is stored only after turning pauses for a
            // second.
            pageUnremembered_ = true;
            rememberPage_.start();
        });
    }
    placeViews();
    pageView_->show();
}

void ReaderWindow::placeViews()
{
    // Stacking runs upward from the bottom of the pages rect: search at the very bottom,
    // thumbnails above it, and the view takes what is left. With both shown, the view loses 1620 +
    // 1500 twips of height.
    const int stripHeight = thumbnails_->isHidden() ? 0 : TwipsToPixels(1620);
    const int searchHeight = search_->isHidden() ? 0 : TwipsToPixels(kSearchHeightTwips);
    // Over the whole screen the pages take all of it but the thumbnails and the search.
    const QRect pages = isFullScreen() ? rect() : TwipsRect(200, 160, 8625, 5940);
    pageView_->setGeometry(pages.adjusted(0, 0, 0, -stripHeight - searchHeight));
    thumbnails_->setGeometry(pages.left(), pages.bottom() + 1 - stripHeight - searchHeight, pages.width(),
                             stripHeight);
    search_->setGeometry(pages.left(), pages.bottom() + 1 - searchHeight, pages.width(), searchHeight);
    bar_->place(TwipsRect(200, 6160, 8625, 420));
    // Full screen gives the whole window to the pages, so the bar is hidden.
    bar_->setVisible(!isFullScreen());
    // The strip and the search are raised after the view, so they lie over it.
    pageView_->raise();
    thumbnails_->raise();
    search_->raise();
}

void ReaderWindow::showSearch(bool shown)
{
    buildPageView();
    search_->setVisible(shown);
    // The bar's button is set with its signal blocked, so it does not call back into showSearch.
    bar_->showSearchShown(shown);
    placeViews();
    if (shown) {
        search_->start();
    } else {
        // A hidden search leaves no outline behind and gives the keys back to the pages.
        pageView_->clearOutline();
        pageView_->setFocus();
    }
}

void ReaderWindow::findAgain(bool forward)
{
    if (search_->isHidden())
        showSearch(true);
    if (forward)
        search_->goToNextHit();
    else
        search_->goToPreviousHit();
}

void ReaderWindow::showThumbnails(bool shown)
{
    buildPageView();
    thumbnails_->setVisible(shown);
    bar_->showThumbnailsShown(shown);
    placeViews();
    if (shown)
        thumbnails_->follow(pageView_->spread());
}

void ReaderWindow::setFullScreen(bool fullScreen)
{
    if (fullScreen == isFullScreen())
        return;
    if (fullScreen) {
        // The normal window has a fixed size, so the limits are lifted first or full screen could
        // not grow it.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
    } else {
        showNormal();
        // The fixed size is restored after showNormal. The placeViews below runs again when
        // resizeEvent arrives.
        setFixedSize(TwipsToPixels(9000), TwipsToPixels(7275));
    }
    placeViews();
    pageView_->setFocus();
}

void ReaderWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_T)
        showThumbnails(thumbnails_->isHidden());
    else if (event->key() == Qt::Key_F11)
        setFullScreen(!isFullScreen());
    else if (event->key() == Qt::Key_Escape && pageView_->hasOutline())
        pageView_->clearOutline();
    else if (event->key() == Qt::Key_Escape && isFullScreen())
        setFullScreen(false);
    else
        BorderlessWindow::keyPressEvent(event);
}

void ReaderWindow::resizeEvent(QResizeEvent*)
{
    if (pageView_)
        placeViews();
}

void ReaderWindow::showMovieFolder()
{
    // The page of the book being left is stored before memory_ is replaced.
    rememberPageRead();
    const QString folder = QFileInfo(book_.moviePath()).path() + QLatin1Char('/');
    pageView_->showBook(folder, book_.pagesFromBook());
    // The search receives the index of the last page, one less than the view's count.
    search_->showBook(folder, book_.pagesFromBook(), pageView_->pageCount() - 1);
    thumbnails_->setPageCount(pageView_->pageCount());
    thumbnails_->follow(pageView_->spread());
    // Opening at the cover is no reading.
    pageUnremembered_ = false;
    rememberPage_.stop();
    // Memory is keyed by bookPathShown, so a movie chosen from elsewhere gets the memory of an
    // empty path.
    memory_ = BookMemory(book_.bookPathShown());
    bar_->showRightToLeft(memory_.rightToLeft());
    thumbnails_->setRightToLeft(memory_.rightToLeft());
    const int lastRead = memory_.lastPageRead();
    // Only pages past the cover and inside the book are offered: in a 19-page view, 12 is offered,
    // but 0 and 19 are not.
    if (lastRead > 0 && lastRead < pageView_->pageCount())
        bar_->offerToContinue(lastRead);
}

void ReaderWindow::rememberPageRead()
{
    if (!pageUnremembered_)
        return;
    pageUnremembered_ = false;
    rememberPage_.stop();
    const Spread open = pageView_->spread();
    // The higher side is the page stored: 4 for spread 3–4, and 0 for the cover alone with left
    // -1.
    memory_.setLastPageRead(std::max(open.left, open.right));
}

void ReaderWindow::tell(const QString& text)
{
    Services::messages().showMessage(this, text);
}
