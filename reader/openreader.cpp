/*
 * Keeps one reader window in a function-local guarded pointer, made on first use, and gives three
 * ways into it: the start window, the editor's preview and the reader program. The two ways that
 * hand the reader the program first call the session-end watch, then make the reader's book take
 * over the program.
 */
#include "reader/openreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "bookstore/booksession.h"
#include "reader/readerwindow.h"

namespace {

// The pointer turns null once the window is destroyed, so the next way in makes a new one.
QPointer<ReaderWindow>& reader()
{
    static QPointer<ReaderWindow> window;
    return window;
}

ReaderWindow& readerOn(BookSession& session, AppWindows& windows)
{
    if (!reader())
        reader() = new ReaderWindow(session, windows);
    return *reader();
}

// The reader, owning the program from now on.
ReaderWindow& readerOwningProgram(BookSession& session, AppWindows& windows, const SessionEndWatch& watchSessionEnd)
{
    watchSessionEnd();
    ReaderWindow& window = readerOn(session, windows);
    window.book().takeOverProgram();
    return window;
}

void show(ReaderWindow& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

ReaderWindow* OpenReader()
{
    return reader();
}

Status ReadBookFromStartWindow(BookSession& session, AppWindows& windows, const SessionEndWatch& watchSessionEnd,
                               const QString& bookPath)
{
    if (!bookPath.endsWith(QStringLiteral(".gc")))
        return Status::Error(QString());
    // An unreadable book returns here, before any reader is made or takes the program.
    if (Status s = session.openForReading(bookPath); !s)
        return s;
    show(readerOwningProgram(session, windows, watchSessionEnd));
    return Status::Ok();
}

void PreviewOpenBook(BookSession& session, AppWindows& windows)
{
    show(readerOn(session, windows));
}

QString ReaderBookPath(const QStringList& arguments, const QString& programFolder)
{
    // A relative argument is resolved against the working folder.
    if (!arguments.isEmpty())
        return QFileInfo(arguments.first()).absoluteFilePath();
    // Only readable files count, in name order: with "a.gc" and "b.gc" present, "a.gc" is chosen.
    const QStringList books =
        QDir(programFolder).entryList({QStringLiteral("*.gc")}, QDir::Files | QDir::Readable, QDir::Name);
    return books.isEmpty() ? QString() : QDir(programFolder).filePath(books.first());
}

Status StartStandaloneReader(BookSession& session, AppWindows& windows, const SessionEndWatch& watchSessionEnd,
                             const QString& bookPath)
{
    ReaderWindow& window = readerOwningProgram(session, windows, watchSessionEnd);
    // The window shows even without a book, and the error goes back to the caller.
    const Status s = bookPath.isEmpty()
                         ? Status::Error(QCoreApplication::translate("Reader", "没有找到书本文件（.gc）：请用“打开书本文件”选一本书。"))
                         : window.openBook(bookPath);
    show(window);
    return s;
}
