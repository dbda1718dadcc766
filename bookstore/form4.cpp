/*
 * Builds the start window's five buttons and passes each choice to a start command, then acts on
 * the StartOutcome that command returns. Buttons that ask for a file put the chosen path into the
 * hidden Text1 field before calling their command. follow shows any message, then stays, hands
 * over by closing this window, or ends the program. handingOver_ is raised only around close(), so
 * closeEvent can tell a hand-over from the user closing the window, which exits.
 */
#include "bookstore/form4.h"

#include <QPainter>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "bookstore/booksession.h"
#include "bookstore/filedialogs.h"
#include "bookstore/programfolder.h"
#include "bookstore/startcommands.h"
#include "bookstore/workfolder.h"
#include "platform/artwork.h"
#include "platform/programend.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/windowowner.h"

Form4::Form4(ReadBookCommand readBook, QWidget* parent)
    : BorderlessWindow(QStringLiteral("Folvenn"), QSize(4440, 4455), parent), readBook_(std::move(readBook))
{
    setObjectName(QStringLiteral("Form4"));

    // Each button's object name, caption, left edge in twips and handler. All five share one row
    // at top 3840, each 750 × 375 twips.
    struct ButtonPlace {
        const char* name;
        const char* caption;
        int left;
        void (Form4::*click)();
    };
    const ButtonPlace buttons[] = {{"Command2", "新建", 200, &Form4::Command2_Click},
                                   {"Command1", "打开", 1020, &Form4::Command1_Click},
                                   {"Command4", "模版", 1840, &Form4::Command4_Click},
                                   {"Command5", "看书", 2660, &Form4::Command5_Click},
                                   {"Command3", "退出", 3480, &Form4::Command3_Click}};
    for (const ButtonPlace& place : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(place.caption), this);
        button->setObjectName(QString::fromLatin1(place.name));
        button->setGeometry(TwipsRect(place.left, 3840, 750, 375));
        connect(button, &QPushButton::clicked, this, place.click);
    }

    // Holds the chosen path; it lies beyond the client area, out of sight.
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setGeometry(TwipsRect(4440, 0, 1500, 300));
    Text1_->hide();
}

void Form4::Command1_Click()
{
    Text1_->setText(Dialogs().OpenBookDialog(this));
    // A cancelled dialog leaves Text1 empty, and the empty path goes on to the command.
    follow(OpenBookForEditing(Book(), Text1_->text()));
}

void Form4::Command2_Click()
{
    // An empty filter gives the book default, and "LastPath" starts in the remembered save folder.
    Text1_->setText(Dialogs().SaveBookDialog(QString(), QStringLiteral("LastPath"), QStringLiteral("保存文件")));
    follow(NewBookFromTemplate(Book(), Text1_->text()));
}

void Form4::Command3_Click()
{
    // No book is open here: only the program folder's own work folder is removed.
    DeleteFolder(ProgramFolder() + QStringLiteral("/dzs"));
    EndProgram();
}

void Form4::Command4_Click()
{
    follow(EditTemplateBook(Book()));
}

void Form4::Command5_Click()
{
    Text1_->setText(Dialogs().OpenBookDialog(this));
    follow(ReadBookInReader(readBook_, Text1_->text()));
}

void Form4::paintEvent(QPaintEvent* event)
{
    BorderlessWindow::paintEvent(event);
    QPainter painter(this);
    // The emblem fills the body above the buttons.
    PaintBookEmblem(painter, QRect(0, 0, width(), TwipsToPixels(3840)), QStringLiteral("Folvenn"),
                    QStringLiteral("图 画 电 子 书"));
}

void Form4::closeEvent(QCloseEvent* event)
{
    // The close is always accepted.
    event->accept();
    if (!handingOver_)
        Command3_Click();
}

void Form4::follow(const StartOutcome& outcome)
{
    // Any message is shown before the window changes.
    if (!outcome.message.isEmpty())
        Services::messages().showMessage(this, outcome.message);
    switch (outcome.next) {
    case StartOutcome::Next::Stay:
        break;
    case StartOutcome::Next::ShowEditor:
    case StartOutcome::Next::ReaderShown:
        // The next window shows first, so the program never runs out of windows in between.
        if (outcome.next == StartOutcome::Next::ShowEditor)
            WindowOwner::window(QStringLiteral("Form2"))->show();
        // Raised just for the close() call so closeEvent skips the exit path, and lowered again
        // right after.
        handingOver_ = true;
        close();
        handingOver_ = false;
        break;
    // Ends the program directly, without closing this window first.
    case StartOutcome::Next::EndProgram:
        EndProgram();
        break;
    }
}
