#pragma once

#include <memory>

#include "platform/borderlesswindow.h"
#include "typeset/typesetsettings.h"
#include "typeset/typesetter.h"

class AppWindows;
class BookSession;
class ColourChoice;
class PageCanvases;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The line editor window: a text as ready-cut lines, the typesetting settings, and the
// commands that print the text block by block onto the pages of the open book.
class Form5 : public BorderlessWindow {
    Q_OBJECT

public:
    // Builds the line editor and runs its load. It prints on the book's pages through the
    // canvases, and places itself beside the page editor when that is open.
    Form5(BookSession& book, ColourChoice& colours, PageCanvases& canvases, AppWindows& windows);
    ~Form5() override;

    Typesetter::StreamState PrintStreamState() const { return typesetter_->PrintStreamState(); }

protected:
    bool event(QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    void Combo2_Click(int index);
    void Combo12_Click(int index);
    void Combo3_Click(int index);
    void Combo9_Click(int index);
    void Combo8_Change(const QString& text);
    void Combo8_Click(int index);
    void Combo4_Click(int index);
    void Label6_Click();
    void Command13_Click();
    void Command7_Click();
    void Command14_Click();
    void Command4_Click();
    void Command3_Click();
    void Command8_Click();
    void Command10_Click();
    void Command11_Click();

    // Top at the page editor's top, right beside it, as high as it; alone it stays put.
    void placeBesideEditor();
    void showTextColor();
    // The text of Text5 with CR LF line ends, as the typesetter and the edit files take it.
    QString Text5Text() const;
    void setText5(const QString& text);
    // The settings of a print command, read from the boxes now. A box that holds no usable
    // number keeps the last good value, and the user is told.
    TypesetSettings printSettings();
    void tell(const QString& text);

    BookSession& book_;
    ColourChoice& colours_;
    AppWindows& windows_;
    std::unique_ptr<Typesetter> typesetter_;

    // The module values: the last good settings, and the two that change only on a choice
    // from their lists.
    int BytesPerLine_ = 0;
    int LinesPerPage_ = 0;
    int TypesetFontSize_ = 0;
    int LinesAbove_ = 0;
    int LeadingSpaces_ = 0;
    double lineSpacing_ = TypesetSettings().lineSpacing;

    QPlainTextEdit* text5_;
    QComboBox* combo8_;
    QComboBox* combo4_;
    QLabel* label12_;
    QComboBox* combo2_;
    QComboBox* combo12_;
    QComboBox* combo9_;
    QComboBox* combo3_;
    QComboBox* combo1_;
};
