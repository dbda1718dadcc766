#pragma once

#include <QPoint>

class QWidget;

// The windows a feature may open or notify, without knowing their classes. The program hands
// each window one of these; tests hand in their own. Nothing opens by default, so a program
// without some of these windows (the reader program has no editor) overrides only what it has.
// app/ implements it; it lives here, below the feature folders, so that they can use it
// without depending on app/.
class AppWindows {
public:
    virtual ~AppWindows() = default;

    // Shows the page editor, made on first use, at `at` (its own place when at is null).
    virtual void showPageEditor(const QPoint* /*at*/ = nullptr) {}
    // The page editor when it has been made, else null: other windows place themselves beside it.
    virtual QWidget* pageEditorIfOpen() { return nullptr; }
    // The page editor, when it has been made, shows page as its current page.
    virtual void showPrintedPage(int /*page*/) {}
    // A command that changed pages has ended: the page editor, when it has been made, takes
    // what it changed as one step it can undo.
    virtual void pagesEdited() {}

    // The line editor, always made afresh.
    virtual void openLineEditor() {}
    // The free-text printer at `at`, in the page editor's place.
    virtual void openFreeTextPrinter(const QPoint& /*at*/) {}
    // The text colour picker; afresh forgets a picker that is open.
    virtual void openTextColourPicker(bool /*afresh*/) {}
    virtual void openPaletteColourPicker() {}
    // The reader on the book the editor has open, beside the editor.
    virtual void previewBook() {}
    // The help window, the first time over the middle of asking's window.
    virtual void showHelp(QWidget* /*asking*/) {}
};
