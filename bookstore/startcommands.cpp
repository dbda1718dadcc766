/*
 * Carries out the program's start commands: opening a chosen book, making a book from the
 * template, editing the template, and reading a book. Each editing command sets the path held by
 * the shared Book() first, then connects, and refuses the book when its edit lock equals
 * kNoEditing. A command that succeeds ends in startEditing, which prepares the work folder beside
 * the book. Reading goes through a command stored earlier with SetReadBookCommand.
 */
#include "bookstore/startcommands.h"

#include "bookstore/openbook.h"
#include "bookstore/programfolder.h"
#include "bookstore/templatebook.h"
#include "bookstore/workfolder.h"

namespace {

const QString kNoEditing = QStringLiteral("1111");
const QString kLockedMessage = QStringLiteral("该书不允许编辑!");

StartOutcome refuse(const QString& message, StartOutcome::Next next = StartOutcome::Next::Stay)
{
    // Nothing of a refused book stays open, so no later exit deletes a folder beside it.
    Book() = OpenBook();
    return {next, message};
}

// Connects to Book().BookPath and reads its edit lock.
Status connectAndReadLock(QString& lock)
{
    // ConnecTion connects to whatever path Book() holds, so callers set the path before calling
    // this.
    if (Status s = ConnecTion(); !s)
        return s;
    return Book().BookDb->readEditLock(lock);
}

// The last step of every command that leads to the editor: the work folder.
StartOutcome startEditing(bool hidden)
{
    if (!PrepareWorkFolder(Book().BookDir, hidden))
        return refuse(QStringLiteral("不能建立工作文件夹“%1”。").arg(Book().WorkDir));
    return {StartOutcome::Next::ShowEditor, {}};
}

} // namespace

StartOutcome OpenBookForEditing(const QString& chosenPath)
{
    // A path without ".gc" gives a default StartOutcome, with no message.
    if (!chosenPath.endsWith(QStringLiteral(".gc")))
        return {};
    Book().setBookPath(chosenPath);
    QString lock;
    if (Status s = connectAndReadLock(lock); !s)
        return refuse(s.message());
    if (lock == kNoEditing)
        return refuse(kLockedMessage);
    // The work folder of an ordinary book is hidden; the template's, in EditTemplateBook, is not.
    return startEditing(true);
}

StartOutcome NewBookFromTemplate(const QString& typedName)
{
    if (typedName.isEmpty())
        return {};
    QString bookPath;
    if (Status s = CreateBookFromTemplate(typedName, bookPath); !s)
        return {StartOutcome::Next::Stay, s.message()};
    Book().setBookPath(bookPath);
    if (Status s = ConnecTion(); !s)
        return refuse(s.message());
    return startEditing(true);
}

StartOutcome EditTemplateBook()
{
    if (Status s = SeedTemplateBook(); !s)
        return {StartOutcome::Next::Stay, s.message()};
    Book().ReaderStandalone = 0;
    Book().setBookPath(TemplateBookPath());
    QString lock;
    if (Status s = connectAndReadLock(lock); !s)
        return refuse(s.message());
    // A locked template ends the program instead of leaving the user where they were.
    if (lock == kNoEditing)
        return refuse(kLockedMessage, StartOutcome::Next::EndProgram);
    return startEditing(false);
}

namespace {
ReadBookCommand& readBookCommand()
{
    // This is a function-local static, built on first use.
    static ReadBookCommand command;
    return command;
}
} // namespace

void SetReadBookCommand(ReadBookCommand command)
{
    readBookCommand() = std::move(command);
}

StartOutcome ReadBookInReader(const QString& chosenPath)
{
    // The default outcome is also given when no read command has been set.
    if (!chosenPath.endsWith(QStringLiteral(".gc")) || !readBookCommand())
        return {};
    const Status shown = readBookCommand()(chosenPath);
    if (!shown)
        return {StartOutcome::Next::Stay, shown.message()};
    return {StartOutcome::Next::ReaderShown, QString()};
}
