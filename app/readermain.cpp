// The reader program: published beside a book as "读书器.exe", it shows that book.
#include <QApplication>
#include <QIcon>

#include "app/readerprogramwindows.h"
#include "bookstore/booksession.h"
#include "platform/artwork.h"
#include "platform/fontsubstitutions.h"
#include "platform/qttranslations.h"
#include "platform/services.h"
#include "reader/openreader.h"
#include "reader/readerwindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Installed, the reader has the program's icon; a published copy has none to find.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.folvenn.FolvennReader"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.folvenn.Folvenn")));
    InstallFontSubstitutions();
    InstallUserLanguage();
    app.setStyleSheet(ControlStyleSheet());
    BookSession session;
    ReaderProgramWindows windows(session);
    const QString book = ReaderBookPath(app.arguments().mid(1), QCoreApplication::applicationDirPath());
    if (Status s = StartStandaloneReader(session, windows, [&windows] { windows.watchSessionEnd(); }, book); !s)
        Services::messages().showMessage(OpenReader(), s.message());
    return app.exec();
}
