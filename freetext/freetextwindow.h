#pragma once

#include <QImage>
#include <QList>

#include "widgets/borderlesswindow.h"

class AlignmentGuide;
class AppWindows;
class BookSession;
class ColourChoice;
class QComboBox;
class QLabel;
class SeeThroughTextBox;
class TextBoxPaging;

// The free-text printer window: text typed or imported over the page picture, printed onto
// the page as the window shows it, page after page.
class FreeTextWindow : public BorderlessWindow {
    Q_OBJECT

public:
    // Builds the window and runs its load on the book's current page.
    FreeTextWindow(BookSession& book, ColourChoice& colours, AppWindows& windows);

private:
    void load();

    void showFont(const QString& family);
    void showFontSize(const QString& size);
    void clearText();
    void importTextFile();
    void toggleGuides();
    void printAndReturn();
    void printAndTurnPage();
    void showNextPage();
    void showPreviousPage();

    void hideGuides();
    QImage pagePicture() const;
    // The page and the text box's text as the window shows them, without the guide lines.
    QImage printedPicture();
    // Writes printedPicture() to the current page's file; a failed write is told.
    void printPage();
    // The page view, the window's background and the text box's background become the current page.
    void loadPage();
    // loadPage, and the editor follows.
    void showPage();
    // The page number shows the page; the text box turns one box-full the same way.
    void turnPage(int step);
    // The editor shows the current page at this window's place; this window goes.
    void backToEditor();

    BookSession& book_;
    AppWindows& windows_;
    QImage background_; // the page area's background picture: the current page
    QWidget* pageArea_;  // holds the page view, the text box and the guides
    QLabel* pageView_;
    SeeThroughTextBox* textBox_;
    TextBoxPaging* textBoxPaging_;
    QList<AlignmentGuide*> guides_; // Frame1 … Frame4
    bool guidesShown_ = false;
    QLabel* colourSwatch_;
    QLabel* pageNumber_;
    QComboBox* fontBox_;
    QComboBox* fontSizeBox_;
};
