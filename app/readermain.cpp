// The reader program: published beside a book as "读书器.exe", it shows that book.
#include <QApplication>

#include "app/readerprogramwindows.h"
#include "app/windowedapplication.h"
#include "bookstore/booksession.h"
#include "platform/services.h"
#include "reader/openreader.h"
#include "reader/readerwindow.h"

// The reader program: it finds its book from the arguments and the program's folder, opens it, and
// shows any failure as a message.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PrepareWindowedApplication(app, QStringLiteral("org.folvenn.FolvennReader"));
    BookSession session;
    ReaderProgramWindows windows(session);
    const QString book = ReaderBookPath(app.arguments().mid(1), QCoreApplication::applicationDirPath());
    // Session-end watching is passed as a callback so the reader can start it; a failure is shown
    // over the reader, and the event loop runs either way.
    if (Status s = StartStandaloneReader(session, windows, [&windows] { windows.watchSessionEnd(); }, book); !s)
        Services::messages().showMessage(OpenReader(), s.message());
    return app.exec();
}
