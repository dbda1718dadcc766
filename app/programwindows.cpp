/*
 * Owns the state the windows share and makes each window on first use, keeping it in a QPointer
 * that turns null once the window deletes itself. Every show or open call makes its window if
 * needed, then shows it; calls that forward to the page editor do nothing while it is absent.
 * Watching for the end of the desktop session starts when the page editor is first made or a book
 * is read, and the destructor deletes the windows still alive, the start window last.
 */
#include "app/programwindows.h"

#include "app/helpwindow.h"
#include "app/sessionending.h"
#include "app/startwindow.h"
#include "colour/palettecolourpicker.h"
#include "colour/textcolourpicker.h"
#include "editor/pageeditorwindow.h"
#include "freetext/freetextwindow.h"
#include "platform/sessionendwatcher.h"
#include "reader/openreader.h"
#include "typeset/lineeditorwindow.h"

namespace {

// Windows close themselves by hiding and deleting themselves later; the rest go with the program.
template <typename Window>
void destroy(QPointer<Window>& window)
{
    // Deleting a null pointer does nothing, so windows never made or already gone are skipped.
    delete window.data();
}

} // namespace

ProgramWindows::ProgramWindows() = default;

ProgramWindows::~ProgramWindows()
{
    destroy(help_);
    destroy(palettePicker_);
    destroy(textPicker_);
    destroy(freeText_);
    destroy(lineEditor_);
    destroy(editor_);
    destroy(start_);
}

PageEditorWindow* ProgramWindows::pageEditor() const { return editor_; }
LineEditorWindow* ProgramWindows::lineEditor() const { return lineEditor_; }
FreeTextWindow* ProgramWindows::freeTextPrinter() const { return freeText_; }
TextColourPicker* ProgramWindows::textColourPicker() const { return textPicker_; }
PaletteColourPicker* ProgramWindows::paletteColourPicker() const { return palettePicker_; }
HelpWindow* ProgramWindows::helpWindow() const { return help_; }

StartWindow& ProgramWindows::startWindow()
{
    if (!start_)
        start_ = new StartWindow(session_, *this, [this](const QString& path) { return readBook(path); });
    return *start_;
}

PageEditorWindow& ProgramWindows::pageEditorWindow()
{
    if (!editor_) {
        // The watcher is set up before the editor exists; its check reads editor_ only when the
        // session ends.
        watchSessionEnd();
        editor_ = PageEditorWindow::create(session_, colours_, canvases_, *this);
    }
    return *editor_;
}

void ProgramWindows::watchSessionEnd()
{
    if (!sessionEnd_)
        sessionEnd_.reset(EndProgramWhenSessionEnds(session_, [this] { return editor_ && editor_->keepUnsavedWork(); }));
}

Status ProgramWindows::readBook(const QString& bookPath)
{
    // watchSessionEnd is handed over so reading a book starts the watching too.
    return ReadBookFromStartWindow(session_, *this, [this] { watchSessionEnd(); }, bookPath);
}

void ProgramWindows::showPageEditor(const QPoint* at)
{
    PageEditorWindow& editor = pageEditorWindow();
    // Without a position the editor stays where it was last placed.
    if (at)
        editor.move(*at);
    editor.show();
}

QWidget* ProgramWindows::pageEditorIfOpen()
{
    return editor_;
}

void ProgramWindows::showPrintedPage(int page)
{
    if (editor_)
        editor_->showPrintedPage(page);
}

void ProgramWindows::pagesEdited()
{
    if (editor_)
        editor_->recordEdit();
}

void ProgramWindows::openLineEditor()
{
    // Every opening starts the line editor afresh.
    destroy(lineEditor_);
    lineEditor_ = new LineEditorWindow(session_, colours_, canvases_, *this);
    lineEditor_->show();
}

void ProgramWindows::openFreeTextPrinter(const QPoint& at)
{
    if (!freeText_)
        freeText_ = new FreeTextWindow(session_, colours_, *this);
    freeText_->move(at);
    freeText_->show();
}

void ProgramWindows::openTextColourPicker(bool afresh)
{
    // afresh replaces an existing picker; otherwise the one already made is shown again.
    if (afresh)
        destroy(textPicker_);
    if (!textPicker_)
        textPicker_ = new TextColourPicker(colours_, canvases_);
    textPicker_->show();
}

void ProgramWindows::openPaletteColourPicker()
{
    if (!palettePicker_)
        palettePicker_ = new PaletteColourPicker(colours_);
    palettePicker_->show();
}

void ProgramWindows::previewBook()
{
    PreviewOpenBook(session_, *this);
}

void ProgramWindows::showHelp(QWidget* asking)
{
    if (!help_)
        help_ = new HelpWindow;
    help_->showOver(asking);
}
