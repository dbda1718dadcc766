#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "colour/colourchoice.h"
#include "platform/pagecanvases.h"
#include "tests/support/fakeappwindows.h"
#include "tests/typeset/typesetterfixture.h"

class LineEditorWindow;
class QComboBox;
class QPlainTextEdit;

// The book of TypesetterTest (white pages 0 … 10 in its work folder, CurrentPage 1) as a
// real book file, with the line editor's colours, canvases and windows. The page editor is
// there only once a test asks for it; the pages shown in it are windows.printedPages.
class LineEditorTest : public TypesetterTest {
protected:
    LineEditorTest();
    ~LineEditorTest() override;

    // A stand-in of the page editor's size and place.
    QWidget& editor();
    // The line editor, loaded on first use.
    LineEditorWindow& form();
    // False once the line editor has gone; form() then makes a new one.
    bool lineEditorOpen() const { return !form_.isNull(); }

    QComboBox& combo(const char* name);
    QPlainTextEdit& textBox();
    // Text5's text with CR LF line ends.
    QString textBoxText();
    void click(const char* button);
    // Picks an entry of a combo box's drop-down list with the mouse.
    void choose(const char* comboName, const QString& entry);
    // Types into a combo box's field and presses Enter.
    void type(const char* comboName, const QString& text);
    // Puts a text into Text5, as the user would type it.
    void setText(const QString& text);

    ColourChoice colours;
    PageCanvases canvases;
    FakeAppWindows windows;

private:
    std::unique_ptr<QWidget> editor_;
    QPointer<LineEditorWindow> form_;
};
