#pragma once

#include <QList>
#include <QWidget>

#include "bookstore/pageeditor.h"
#include "tests/typeset/typesetterfixture.h"

class Form5;
class QComboBox;
class QPlainTextEdit;

// Stands in for the page editor: a window of the editor's size that notes the pages it is
// told to show.
class FakePageEditor : public QWidget, public PageEditor {
public:
    FakePageEditor();
    void showPrintedPage(int page) override { shown.append(page); }
    QList<int> shown;
};

// The book of TypesetterTest (white pages 0 … 10 in its work folder, CurrentPage 1) as a
// real book file, with the hidden window Form1 and the line editor registered. The page
// editor is there only once a test asks for it.
class LineEditorTest : public TypesetterTest {
protected:
    LineEditorTest();
    ~LineEditorTest() override;

    FakePageEditor& editor();
    // The line editor, loaded on first use.
    Form5& form();

    QComboBox& combo(const char* name);
    QPlainTextEdit& text5();
    // Text5's text with CR LF line ends.
    QString text5Text();
    void click(const char* button);
    // Picks an entry of a combo box's drop-down list with the mouse.
    void choose(const char* comboName, const QString& entry);
    // Types into a combo box's field and presses Enter.
    void type(const char* comboName, const QString& text);
    // Puts a text into Text5, as the user would type it.
    void setText(const QString& text);
};
