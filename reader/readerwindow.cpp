#include "reader/readerwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "bookstore/filedialogs.h"
#include "bookstore/pagefiles.h"
#include "platform/appwindows.h"
#include "platform/artwork.h"
#include "widgets/helpbutton.h"
#include "platform/programend.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "reader/pageflipview.h"

ReaderWindow::ReaderWindow(BookSession& session, AppWindows& windows)
    : BorderlessWindow(QStringLiteral("读书器"), QSize(9000, 7275)), windows_(windows), book_(session)
{
    setObjectName(QStringLiteral("Form3"));

    struct ButtonPlace {
        const char* name;
        const char* caption;
        int left;
        int width;
        void (ReaderWindow::*click)();
    };
    const ButtonPlace buttons[] = {{"Command1", "打开书本文件", 3720, 1335, &ReaderWindow::openBookFile},
                                   {"Command2", "打开swf文件", 5160, 1215, &ReaderWindow::openMovieFile},
                                   {"Command3", "重载", 6480, 1095, &ReaderWindow::reload},
                                   {"Command4", "退出", 7680, 1095, &ReaderWindow::quit}};
    for (const ButtonPlace& place : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(place.caption), this);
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

    // Windows are not destroyed when the program ends, so the own work folder goes here.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { book_.removeOwnFolder(); });

    // Beside the editor when it is open; the reader never brings it into being itself.
    if (const QWidget* editor = windows_.pageEditorIfOpen())
        move(editor->x() + editor->width() - TwipsToPixels(10), editor->y());
    else
        move(screen()->availableGeometry().center() - rect().center());
    if (Status s = book_.showSharedBook(); !s)
        tell(s.message());
    buildPageView();
    if (!book_.moviePath().isEmpty())
        showMovieFolder();
}

Status ReaderWindow::openBook(const QString& bookPath)
{
    ExtractReport report;
    if (Status s = book_.openOwnBook(bookPath, report); !s)
        return s;
    if (report.damaged())
        tell(report.damageMessage());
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

void ReaderWindow::reload()
{
    buildPageView();
    if (!book_.moviePath().isEmpty())
        showMovieFolder();
}

void ReaderWindow::quit()
{
    if (book_.ownsProgram()) {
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
    if (!pageView_) {
        pageView_ = new PageFlipView(this);
        pageView_->setObjectName(QStringLiteral("Flash"));
    }
    pageView_->setGeometry(TwipsRect(200, 160, 8625, 5940));
    pageView_->show();
}

void ReaderWindow::showMovieFolder()
{
    pageView_->showBook(QFileInfo(book_.moviePath()).path() + QLatin1Char('/'));
}

void ReaderWindow::tell(const QString& text)
{
    Services::messages().showMessage(this, text);
}
