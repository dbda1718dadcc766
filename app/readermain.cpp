// The reader program: published beside a book as "读书器.exe", it shows that book.
#include <QApplication>

#include "bookstore/form1.h"
#include "platform/artwork.h"
#include "platform/fontsubstitutions.h"
#include "platform/services.h"
#include "platform/windowowner.h"
#include "reader/openreader.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    app.setStyleSheet(ControlStyleSheet());
    WindowOwner::registerWindow(QStringLiteral("Form1"), [] { return new Form1; });
    RegisterReaderWindows();
    const QString book = ReaderBookPath(app.arguments().mid(1), QCoreApplication::applicationDirPath());
    if (Status s = StartStandaloneReader(book); !s)
        Services::messages().showMessage(WindowOwner::window(QStringLiteral("Form3")), s.message());
    return app.exec();
}
