/*
 * Builds the program's window set: one shared ProgramWindows, created on first use, and a factory
 * for each window name, which the window owner calls to make that window.
 */
#include "app/windows.h"

#include "app/programwindows.h"

#include "bookstore/booksession.h"
#include "bookstore/form1.h"
#include "bookstore/form4.h"
#include "bookstore/startcommands.h"
#include "colour/colourchoice.h"
#include "colour/form6.h"
#include "colour/frmcolorpicker.h"
#include "colour/frmscreen.h"
#include "editor/form2.h"
#include "freetext/freetextwindow.h"
#include "platform/windowowner.h"
#include "reader/openreader.h"
#include "typeset/lineeditorwindow.h"

AppWindows& TheProgramWindows()
{
    // A function-local static, built on the first call and shared by every caller, including the
    // Form5 and Form7 factories.
    static ProgramWindows windows;
    return windows;
}

void RegisterWindows()
{
    WindowOwner::registerWindow(QStringLiteral("Form1"), [] { return new Form1; });
    WindowOwner::registerWindow(QStringLiteral("Form2"), &Form2::create);
    WindowOwner::registerWindow(QStringLiteral("Form4"), [] { return new Form4(&ReadBookFromStartWindow); });
    // Each time it runs, this factory looks up the window registered as Form1 for its canvases.
    WindowOwner::registerWindow(QStringLiteral("Form5"), [] {
        return new LineEditorWindow(Book(), ColourChoice::instance(),
                                    WindowOwner::get<Form1>(QStringLiteral("Form1"))->canvases(), TheProgramWindows());
    });
    WindowOwner::registerWindow(QStringLiteral("Form7"),
                                [] { return new FreeTextWindow(Book(), ColourChoice::instance(), TheProgramWindows()); });
    WindowOwner::registerWindow(QStringLiteral("frmColorPicker"), &frmColorPicker::create);
    WindowOwner::registerWindow(QStringLiteral("Form6"), &Form6::create);
    WindowOwner::registerWindow(QStringLiteral("frmScreen"), &frmScreen::create);
    RegisterReaderWindows();
}
