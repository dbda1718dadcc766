#include "app/windows.h"

#include "app/programwindows.h"

#include "bookstore/form1.h"
#include "bookstore/form4.h"
#include "bookstore/startcommands.h"
#include "colour/colourchoice.h"
#include "colour/form6.h"
#include "colour/frmcolorpicker.h"
#include "editor/form2.h"
#include "freetext/form7.h"
#include "platform/windowowner.h"
#include "reader/openreader.h"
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
    WindowOwner::registerWindow(QStringLiteral("Form4"), [] { return new Form4(&ReadBookFromStartWindow); });
    WindowOwner::registerWindow(QStringLiteral("Form5"), &Form5::create);
    WindowOwner::registerWindow(QStringLiteral("Form7"), &Form7::create);
    WindowOwner::registerWindow(QStringLiteral("frmColorPicker"), [] {
        return new frmColorPicker(ColourChoice::instance(), WindowOwner::get<Form1>(QStringLiteral("Form1"))->canvases());
    });
    WindowOwner::registerWindow(QStringLiteral("Form6"), [] { return new Form6(ColourChoice::instance()); });
    RegisterReaderWindows();
}
