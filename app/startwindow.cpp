/*
 * The start window: each of its five buttons runs one command from startcommands and passes the
 * StartOutcome to follow, which shows any message and then stays, hands over or ends the program.
 * Paths from the dialogs and from openGivenBook are first put into the hidden chosenPath_ field
 * and then read back from it. handingOver_ tells closeEvent whether a close is a handover or the
 * user leaving, which ends the program.
 */
#include "app/startwindow.h"

#include <QPainter>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "bookstore/booksession.h"
#include "bookstore/filedialogs.h"
#include "bookstore/leftpages.h"
#include "bookstore/programfolder.h"
#include "bookstore/templatebook.h"
#include "bookstore/workfolder.h"
#include "platform/artwork.h"
#include "platform/programend.h"
#include "platform/services.h"
#include "widgets/appwindows.h"
#include "widgets/controlplacement.h"

StartWindow::StartWindow(BookSession& session, AppWindows& windows, ReadBookCommand readBook)
    : BorderlessWindow(QStringLiteral("Folvenn"), QSize(4440, 4455)),
      session_(session),
      windows_(windows),
      readBook_(std::move(readBook))
{
    setObjectName(QStringLiteral("Form4"));

    struct ButtonPlace {
        const char* name;
        const char* caption;
        int left;
        void (StartWindow::*click)();
    };
    // The buttons sit in one row at top 3840, each 750 wide with left edges 820 apart (200, 1020,
    // 1840, 2660, 3480). QT_TR_NOOP marks the captions for translation, and tr translates them
    // when each button is made.
    const ButtonPlace buttons[] = {{"Command2", QT_TR_NOOP("新建"), 200, &StartWindow::newBook},
                                   {"Command1", QT_TR_NOOP("打开"), 1020, &StartWindow::openBook},
                                   {"Command4", QT_TR_NOOP("模版"), 1840, &StartWindow::editTemplate},
                                   {"Command5", QT_TR_NOOP("看书"), 2660, &StartWindow::readBook},
                                   {"Command3", QT_TR_NOOP("退出"), 3480, &StartWindow::quit}};
    for (const ButtonPlace& place : buttons) {
        auto* button = new QPushButton(tr(place.caption), this);
        button->setObjectName(QString::fromLatin1(place.name));
        button->setGeometry(TwipsRect(place.left, 3840, 750, 375));
        connect(button, &QPushButton::clicked, this, place.click);
    }

    // Holds the chosen path; it lies beyond the client area, out of sight.
    chosenPath_ = new QLineEdit(this);
    chosenPath_->setObjectName(QStringLiteral("Text1"));
    chosenPath_->setGeometry(TwipsRect(4440, 0, 1500, 300));
    chosenPath_->hide();
}

void StartWindow::openBook()
{
    chosenPath_->setText(Dialogs().OpenBookDialog(this));
    follow(OpenBookForEditing(session_, chosenPath_->text()));
}

void StartWindow::newBook()
{
    chosenPath_->setText(Dialogs().SaveBookDialog(QString(), QStringLiteral("LastPath"), tr("保存文件")));
    follow(NewBookFromTemplate(session_, chosenPath_->text()));
}

void StartWindow::quit()
{
    // No book is open here: only the program folder's own work folder is removed, unless it
    // holds changes to the template an editor left unsaved.
    if (!FindLeftPages(TemplateBookPath()))
        DeleteFolder(WorkDirOf(ProgramFolder()));
    EndProgram();
}

void StartWindow::editTemplate()
{
    follow(EditTemplateBook(session_));
}

QString StartWindow::openGivenBook(const QString& bookPath)
{
    chosenPath_->setText(bookPath);
    // Unlike OpenBookForEditing, which stays silent on a path without .gc, a given path gets a
    // message, so the caller has something to report.
    const StartOutcome outcome = bookPath.endsWith(QStringLiteral(".gc"))
                                     ? OpenBookForEditing(session_, bookPath)
                                     : StartOutcome{StartOutcome::Next::Stay,
                                                    tr("“%1”不是书本文件（.gc）。").arg(bookPath)};
    follow(outcome);
    return outcome.message;
}

void StartWindow::readBook()
{
    chosenPath_->setText(Dialogs().OpenBookDialog(this));
    follow(ReadBookInReader(readBook_, chosenPath_->text()));
}

void StartWindow::paintEvent(QPaintEvent* event)
{
    BorderlessWindow::paintEvent(event);
    QPainter painter(this);
    // The emblem fills the body above the buttons.
    PaintBookEmblem(painter, QRect(0, 0, width(), TwipsToPixels(3840)), QStringLiteral("Folvenn"),
                    tr("图 画 电 子 书"));
}

void StartWindow::closeEvent(QCloseEvent* event)
{
    // The close is always accepted; only a close outside a handover goes on to quit, which ends
    // the program.
    event->accept();
    if (!handingOver_)
        quit();
}

void StartWindow::follow(const StartOutcome& outcome)
{
    // The message is shown before the outcome is acted on, so a refusal that ends the program
    // still shows its reason.
    if (!outcome.message.isEmpty())
        Services::messages().showMessage(this, outcome.message);
    switch (outcome.next) {
    case StartOutcome::Next::Stay:
        break;
    case StartOutcome::Next::ShowEditor:
    case StartOutcome::Next::ReaderShown:
        // The next window shows first, so the program never runs out of windows in between.
        if (outcome.next == StartOutcome::Next::ShowEditor)
            windows_.showPageEditor();
        // handingOver_ is raised only around close so that closeEvent skips quit, then lowered so
        // a later close of this window ends the program again.
        handingOver_ = true;
        close();
        handingOver_ = false;
        break;
    case StartOutcome::Next::EndProgram:
        EndProgram();
        break;
    }
}
