/*
 * Start-window commands that turn a chosen or typed book path into a StartOutcome for the window
 * to act on. Every editing command passes through openInEditor, which first lets askAboutLeftPages
 * settle any unsaved pages found beside the book and only then opens the book in the session. The
 * reading command skips the session and hands the path to the reader callback. OpenBookForEditing
 * and ReadBookInReader first run OfferOldBookConversion, whose outcome, when it returns one, ends
 * the command.
 */
#include "app/startcommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "app/oldbookoffer.h"
#include "bookstore/booksession.h"
#include "bookstore/leftpages.h"
#include "bookstore/programfolder.h"
#include "bookstore/templatebook.h"
#include "bookstore/workfolder.h"
#include "platform/services.h"

namespace {

enum class LeftPagesChoice { Replace, Recover, Cancel };

// Pages an editor that ended without saving left beside the book are never thrown away
// without asking: the user recovers them, discards them or opens nothing.
LeftPagesChoice askAboutLeftPages(const QString& bookPath, std::optional<LeftPages>& left)
{
    // left is filled here whatever the outcome, and Recover is returned only after it was found,
    // so openInEditor can dereference it on Recover.
    left = FindLeftPages(bookPath);
    if (!left)
        return LeftPagesChoice::Replace;
    MessageService& messages = Services::messages();
    // Pages of another book: only discarding them (answer 0) lets the chosen book open; any other
    // answer cancels.
    if (!left->belongTo(bookPath)) {
        const int answer = messages.ask(
            nullptr,
            QCoreApplication::translate("Program", "这个文件夹里还有书本“%1”上次没有保存的改动。要留着它们，请先打开“%1”再保存；"
                           "丢弃了就再也找不回来了。")
                .arg(left->bookName),
            {QCoreApplication::translate("Program", "丢弃这些改动"), QCoreApplication::translate("Program", "取消")});
        if (answer != 0)
            return LeftPagesChoice::Cancel;
        DeleteFolder(left->workDir);
        return LeftPagesChoice::Replace;
    }
    // Left pages that match the book need no question, and they are not deleted here.
    if (!LeftPagesDiffer(*left, bookPath))
        return LeftPagesChoice::Replace;
    const int answer = messages.ask(
        nullptr, QCoreApplication::translate("Program", "书本“%1”上次没有保存就关闭了。要恢复没有保存的改动吗？").arg(QFileInfo(bookPath).fileName()),
        {QCoreApplication::translate("Program", "恢复"), QCoreApplication::translate("Program", "丢弃"), QCoreApplication::translate("Program", "取消")});
    // Answer 0 recovers, 1 discards, and any other answer cancels.
    if (answer == 0)
        return LeftPagesChoice::Recover;
    if (answer != 1)
        return LeftPagesChoice::Cancel;
    DeleteFolder(left->workDir);
    return LeftPagesChoice::Replace;
}

// Opens the book for the editor, offering back pages left beside it first.
StartOutcome openInEditor(BookSession& session, const QString& bookPath, BookSession::LockCheck lockCheck,
                          BookSession::WorkFolder folder)
{
    std::optional<LeftPages> left;
    const LeftPagesChoice choice = askAboutLeftPages(bookPath, left);
    if (choice == LeftPagesChoice::Cancel)
        return {};
    bool locked = false;
    Status s = session.openForEditing(bookPath, lockCheck, folder, WorkFolderOwner::Use::Editing, &locked);
    // Recovery runs only after the book opened. If preparing the pages fails, the session is
    // emptied with forget, and the outcome then follows locked as the open set it.
    if (s && choice == LeftPagesChoice::Recover) {
        s = PrepareLeftPages(*left, *session.file());
        if (s)
            session.keepLeftPages(left->lastPage);
        else
            session.forget();
    }
    // A failure from the edit lock asks to end the program; any other failure keeps the start
    // window and shows the reason.
    if (!s)
        return {locked ? StartOutcome::Next::EndProgram : StartOutcome::Next::Stay, s.message()};
    return {StartOutcome::Next::ShowEditor, {}};
}

} // namespace

StartOutcome OpenBookForEditing(BookSession& session, const QString& chosenPath)
{
    if (!chosenPath.endsWith(QStringLiteral(".gc")))
        return {};
    QString bookPath = chosenPath;
    if (std::optional<StartOutcome> stop = OfferOldBookConversion(bookPath, OldBookUse::Editing))
        return *stop;
    StartOutcome outcome = openInEditor(session, bookPath, BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden);
    // Only the template's lock ends the program.
    if (outcome.next == StartOutcome::Next::EndProgram)
        outcome.next = StartOutcome::Next::Stay;
    return outcome;
}

StartOutcome NewBookFromTemplate(BookSession& session, const QString& typedName)
{
    if (typedName.isEmpty())
        return {};
    QString bookPath;
    if (Status s = CreateBookFromTemplate(typedName, bookPath); !s)
        return {StartOutcome::Next::Stay, s.message()};
    // A new book is the template's copy: its edit lock is not checked.
    const StartOutcome outcome =
        openInEditor(session, bookPath, BookSession::LockCheck::Ignore, BookSession::WorkFolder::Hidden);
    // A copy that never opened holds nothing of the user's: it is not left behind.
    if (outcome.next != StartOutcome::Next::ShowEditor)
        QFile::remove(bookPath);
    return outcome;
}

StartOutcome EditTemplateBook(BookSession& session)
{
    if (Status s = SeedTemplateBook(); !s)
        return {StartOutcome::Next::Stay, s.message()};
    return openInEditor(session, TemplateBookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Shown);
}

StartOutcome ReadBookInReader(const ReadBookCommand& readBook, const QString& chosenPath)
{
    if (!chosenPath.endsWith(QStringLiteral(".gc")) || !readBook)
        return {};
    QString bookPath = chosenPath;
    if (std::optional<StartOutcome> stop = OfferOldBookConversion(bookPath, OldBookUse::Reading))
        return *stop;
    const Status shown = readBook(bookPath);
    if (!shown)
        return {StartOutcome::Next::Stay, shown.message()};
    return {StartOutcome::Next::ReaderShown, QString()};
}
