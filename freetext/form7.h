#pragma once

#include <QImage>
#include <QList>

#include "platform/borderlesswindow.h"

class AlignmentGuide;
class AppWindows;
class BookSession;
class ColourChoice;
class QComboBox;
class QLabel;
class SeeThroughTextBox;

// The free-text printer window: text typed or imported over the page picture, printed onto
// the page as the window shows it, page after page.
class Form7 : public BorderlessWindow {
    Q_OBJECT

public:
    // Builds the window and runs its load on the book's current page.
    Form7(BookSession& book, ColourChoice& colours, AppWindows& windows);

private:
    void Form_Load();

    void Combo1_Click(int index);
    void Combo2_Click(int index);
    void Command7_Click();
    void Command3_Click();
    void Command8_Click();
    void Command1_Click();
    void Command6_Click();
    void Command4_Click();
    void Command5_Click();
    void Command2_Click();

    void hideGuides();
    QImage pagePicture() const;
    // The page and the text box as the window shows them, without the guide lines.
    QImage printedPicture();
    // Writes PrintedPicture to the current page's file; a failed write is told.
    void printPage();
    // Image3, the window's background and the text box's background become the current page.
    void loadPage();
    // loadPage, and the editor follows.
    void showPage();
    // Label3 shows the page; the text box scrolls one box-full with key.
    void turnPage(int step, Qt::Key key);
    // The editor shows the current page at this window's place; this window goes.
    void backToEditor();

    BookSession& book_;
    AppWindows& windows_;
    QImage background_; // the window's background picture: the current page
    QLabel* image3_;
    SeeThroughTextBox* text1_;
    QList<AlignmentGuide*> guides_; // Frame1 … Frame4
    QLabel* label1_;
    QLabel* label3_;
    QComboBox* combo1_;
    QComboBox* combo2_;
};
