#include "app/windows.h"

#include "app/programwindows.h"

#include "bookstore/booksession.h"
#include "bookstore/form1.h"
#include "bookstore/form4.h"
#include "bookstore/startcommands.h"
#include "colour/form6.h"
#include "colour/frmcolorpicker.h"
#include "colour/frmscreen.h"
#include "editor/form2.h"
#include "freetext/form7.h"
#include "platform/form8.h"
#include "platform/windowowner.h"
#include "reader/openreader.h"
#include "reader/readerwindow.h"
#include "typeset/form5.h"

AppWindows& TheProgramWindows()
{
    static ProgramWindows windows;
    return windows;
}

void RegisterWindows()
{
    WindowOwner::registerWindow(QStringLiteral("Form1"), [] { return new Form1; });
    WindowOwner::registerWindow(QStringLiteral("Form2"), &Form2::create);
    WindowOwner::registerWindow(QStringLiteral("Form4"), [] {
        return new Form4([](const QString& bookPath) {
            // The hidden window ends the program cleanly when the session ends.
            return ReadBookFromStartWindow(Book(), TheProgramWindows(),
                                           [] { WindowOwner::window(QStringLiteral("Form1")); }, bookPath);
        });
    });
    WindowOwner::registerWindow(QStringLiteral("Form5"), &Form5::create);
    WindowOwner::registerWindow(QStringLiteral("Form7"), &Form7::create);
    WindowOwner::registerWindow(QStringLiteral("frmColorPicker"), &frmColorPicker::create);
    WindowOwner::registerWindow(QStringLiteral("Form6"), &Form6::create);
    WindowOwner::registerWindow(QStringLiteral("frmScreen"), &frmScreen::create);
    // The editor's "预览" reaches the reader here until it asks the program's windows.
    WindowOwner::registerWindow(QStringLiteral("Form3"), [] {
        TheProgramWindows().previewBook();
        return OpenReader();
    });
    WindowOwner::registerWindow(QStringLiteral("Form8"), [] { return new Form8; });
}
