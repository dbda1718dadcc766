// The reader program: published beside a book as "读书器.exe", it shows that book.
#include <QApplication>

#include "bookstore/booksession.h"
#include "bookstore/form1.h"
#include "platform/appwindows.h"
#include "platform/artwork.h"
#include "platform/fontsubstitutions.h"
#include "platform/form8.h"
#include "platform/services.h"
#include "platform/windowowner.h"
#include "reader/openreader.h"
#include "reader/readerwindow.h"

namespace {

// The reader program's only other window is the help window.
class ReaderProgramWindows : public AppWindows {
public:
    void showPageEditor(const QPoint*) override {}
    QWidget* pageEditorIfOpen() override { return nullptr; }
    void showPrintedPage(int) override {}
    void openLineEditor() override {}
    void openFreeTextPrinter(const QPoint&) override {}
    void openTextColourPicker(bool) override {}
    void openPaletteColourPicker() override {}
    void previewBook() override {}
    void showHelp(QWidget* asking) override { Form8::ShowHelp(asking); }
};

// The hidden window ends the program cleanly, removing the work folder, when the session ends.
void watchSessionEnd()
{
    WindowOwner::window(QStringLiteral("Form1"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    app.setStyleSheet(ControlStyleSheet());
    WindowOwner::registerWindow(QStringLiteral("Form1"), [] { return new Form1; });
    WindowOwner::registerWindow(QStringLiteral("Form8"), [] { return new Form8; });
    BookSession session;
    ReaderProgramWindows windows;
    const QString book = ReaderBookPath(app.arguments().mid(1), QCoreApplication::applicationDirPath());
    if (Status s = StartStandaloneReader(session, windows, &watchSessionEnd, book); !s)
        Services::messages().showMessage(OpenReader(), s.message());
    return app.exec();
}
