#include "app/startcommands.h"

#include "bookstore/booksession.h"
#include "bookstore/programfolder.h"
#include "bookstore/templatebook.h"

StartOutcome OpenBookForEditing(BookSession& session, const QString& chosenPath)
{
    if (!chosenPath.endsWith(QStringLiteral(".gc")))
        return {};
    if (Status s = session.openForEditing(chosenPath, BookSession::LockCheck::Check,
                                          BookSession::WorkFolder::Hidden,
                                          WorkFolderOwner::Use::Editing);
        !s)
        return {StartOutcome::Next::Stay, s.message()};
    return {StartOutcome::Next::ShowEditor, {}};
}

StartOutcome NewBookFromTemplate(BookSession& session, const QString& typedName)
{
    if (typedName.isEmpty())
        return {};
    QString bookPath;
    if (Status s = CreateBookFromTemplate(typedName, bookPath); !s)
        return {StartOutcome::Next::Stay, s.message()};
    // A new book is the template's copy: its edit lock is not checked.
    if (Status s = session.openForEditing(bookPath, BookSession::LockCheck::Ignore,
                                          BookSession::WorkFolder::Hidden,
                                          WorkFolderOwner::Use::Editing);
        !s)
        return {StartOutcome::Next::Stay, s.message()};
    return {StartOutcome::Next::ShowEditor, {}};
}

StartOutcome EditTemplateBook(BookSession& session)
{
    if (Status s = SeedTemplateBook(); !s)
        return {StartOutcome::Next::Stay, s.message()};
    bool locked = false;
    if (Status s = session.openForEditing(TemplateBookPath(), BookSession::LockCheck::Check,
                                          BookSession::WorkFolder::Shown,
                                          WorkFolderOwner::Use::Editing, &locked);
        !s)
        return {locked ? StartOutcome::Next::EndProgram : StartOutcome::Next::Stay, s.message()};
    return {StartOutcome::Next::ShowEditor, {}};
}

StartOutcome ReadBookInReader(const ReadBookCommand& readBook, const QString& chosenPath)
{
    if (!chosenPath.endsWith(QStringLiteral(".gc")) || !readBook)
        return {};
    const Status shown = readBook(chosenPath);
    if (!shown)
        return {StartOutcome::Next::Stay, shown.message()};
    return {StartOutcome::Next::ReaderShown, QString()};
}
