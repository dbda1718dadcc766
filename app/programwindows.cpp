#include "app/programwindows.h"

#include <QWidget>

#include "bookstore/booksession.h"
#include "bookstore/pageeditor.h"
#include "platform/form8.h"
#include "platform/windowowner.h"
#include "reader/openreader.h"

namespace {
const QString kEditor = QStringLiteral("Form2");
const QString kLineEditor = QStringLiteral("Form5");
const QString kTextPicker = QStringLiteral("frmColorPicker");
} // namespace

void ProgramWindows::showPageEditor(const QPoint* at)
{
    QWidget* editor = WindowOwner::window(kEditor);
    if (at)
        editor->move(*at);
    editor->show();
}

QWidget* ProgramWindows::pageEditorIfOpen()
{
    return WindowOwner::isLoaded(kEditor) ? WindowOwner::window(kEditor) : nullptr;
}

void ProgramWindows::showPrintedPage(int page)
{
    if (auto* editor = dynamic_cast<PageEditor*>(pageEditorIfOpen()))
        editor->showPrintedPage(page);
}

void ProgramWindows::openLineEditor()
{
    WindowOwner::unload(kLineEditor);
    WindowOwner::window(kLineEditor)->show();
}

void ProgramWindows::openFreeTextPrinter(const QPoint& at)
{
    QWidget* printer = WindowOwner::window(QStringLiteral("Form7"));
    printer->move(at);
    printer->show();
}

void ProgramWindows::openTextColourPicker(bool afresh)
{
    if (afresh)
        WindowOwner::unload(kTextPicker);
    WindowOwner::window(kTextPicker)->show();
}

void ProgramWindows::openPaletteColourPicker()
{
    WindowOwner::window(QStringLiteral("Form6"))->show();
}

void ProgramWindows::previewBook()
{
    PreviewOpenBook(Book(), *this);
}

void ProgramWindows::showHelp(QWidget* asking)
{
    Form8::ShowHelp(asking);
}
