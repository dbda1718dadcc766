#pragma once

#include <memory>

#include "typeset/lineeditorsettings.h"
#include "typeset/typesetsettings.h"
#include "typeset/typesetter.h"
#include "widgets/borderlesswindow.h"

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
class LineEditorWindow : public BorderlessWindow {
    Q_OBJECT

public:
    // Builds the line editor and runs its load. It prints on the book's pages through the
    // canvases, and places itself beside the page editor when that is open.
    LineEditorWindow(BookSession& book, ColourChoice& colours, PageCanvases& canvases, AppWindows& windows);

    Typesetter::StreamState streamState() const { return typesetter_->streamState(); }

protected:
    bool event(QEvent* event) override;

private:
    void load();

    void showFontSize(const QString& size);
    void showFont(const QString& family);
    void zeroLinesPerPage();
    void clearText();
    void goBack();
    void importTextFile();
    void saveEditFile();
    void openEditFile();
    void printToCurrentPage();
    void printToNextPage();
    void autoPrint();

    // Top at the page editor's top, right beside it, as high as it; alone it stays put.
    void placeBesideEditor();
    void showTextColour();
    // The text box's text with CR LF line ends, as the typesetter and the edit files take it.
    QString editedText() const;
    void setText(const QString& text);
    // The settings of a print command, as the boxes read now. A box that holds no usable
    // number keeps the last good value, and the user is told.
    TypesetSettings printSettings();
    // Once per print command: the pages it printed with a line past the right edge.
    void tellPagesRunOver();
    void tell(const QString& text);

    BookSession& book_;
    ColourChoice& colours_;
    AppWindows& windows_;
    std::unique_ptr<Typesetter> typesetter_;

    LineEditorSettings settings_;

    QPlainTextEdit* textBox_;
    QComboBox* fontSizeBox_;
    QComboBox* fontBox_;
    QLabel* colourSwatch_;
    QComboBox* bytesPerLineBox_;
    QComboBox* linesPerPageBox_;
    QComboBox* leadingSpacesBox_;
    QComboBox* linesAboveBox_;
    QComboBox* lineSpacingBox_;
};
