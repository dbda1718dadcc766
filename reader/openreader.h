#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/status.h"

class AppWindows;
class BookSession;
class ReaderWindow;

// The ways into the reader window. The program has one reader at a time, made on first use.

// Called once the reader owns the program: from then on the end of the desktop session
// (SIGTERM, SIGHUP, log-off) must remove the work folder and end the program.
using SessionEndWatch = std::function<void()>;

// The reader window that is open, null when there is none.
ReaderWindow* OpenReader();

// The start window's "看书" after its dialog: bookPath becomes session's book, its pages go
// into its work folder as they come near, the reader owns the program and shows. Ok when the reader shows and
// the start window may close. A path not ending in ".gc" (a cancelled dialog) fails without a
// message; a book that cannot be read fails with one and leaves no book open.
Status ReadBookFromStartWindow(BookSession& session, AppWindows& windows, const SessionEndWatch& watchSessionEnd,
                               const QString& bookPath);

// The editor's "预览": shows the reader beside the editor on session's book, without blocking;
// the reader is made afresh unless it is open already.
void PreviewOpenBook(BookSession& session, AppWindows& windows);

// The book the reader program opens: the path on its command line, else the ".gc" file in
// programFolder (the first in name order when there are several); empty when there is none.
QString ReaderBookPath(const QStringList& arguments, const QString& programFolder);

// The reader program's start: the reader, owning the program, opens bookPath by itself. It
// shows even when the book cannot be read, so another one can be opened; the status says why.
Status StartStandaloneReader(BookSession& session, AppWindows& windows, const SessionEndWatch& watchSessionEnd,
                             const QString& bookPath);
