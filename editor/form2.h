#pragma once

#include <QImage>
#include <QList>
#include <optional>

#include "bookstore/pageeditor.h"
#include "platform/borderlesswindow.h"
#include "platform/status.h"
#include "typeset/panelvalues.h"

class AlignmentGuide;
class Form1;
class MultiLinePanel;
class PictureBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class SingleLinePanel;

// The page editor window.
class Form2 : public BorderlessWindow, public PageEditor {
    Q_OBJECT

public:
    // Builds the editor and runs its load once: the window owner's factory for "Form2".
    static Form2* create();

    // Shows page CurrentPage: Form1's Label12, the page view and the page list's text.
    void ShowPage();
    // Stores the work folder's pages 0 … LastPage and LastPage in the book file, in one step:
    // on failure the book file keeps what it held and the status says why.
    Status cunchugongcheng();
    // Hides all six alignment guides when Label5 shows, else shows all six.
    void ToggleGuides();
    void showPrintedPage(int page) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Form2();
    void Form_Load();
    // The editor became the active window: the swatches show TextColor, which a colour
    // picker may have changed meanwhile.
    void Form_Activate();
    // Connects, reads ys1 into LastPage and extracts every page with its pristine copy.
    // Returns what the user must be told, empty when all went well; ys1 is set once read.
    QString extractBook(std::optional<qint16>& ys1);

    void Combo3_Click(int index);
    void Command5_Click();
    void Command7_Click();
    void Command23_Click();
    void Command24_Click();
    void Command28_Click();
    void Command34_Click();
    void Command6_Click();
    void Command9_Click();
    void Command1_Click();
    void Command2_Click();

    // The picture of a page file, or a null image when it cannot be loaded.
    QImage pagePicture(int page) const;
    // A null picture leaves the page view as it was.
    void showPicture(const QImage& picture);
    void showPage(int page, const QImage& picture);
    void fillPageList();
    void tell(const QString& text);
    static Form1& hiddenWindow();

    PictureBox* picture10_;
    QComboBox* combo3_;
    QComboBox* combo7_;
    QComboBox* combo8_;
    QLineEdit* text1_;
    QList<AlignmentGuide*> guides_; // Label3 … Label8
    AlignmentGuide* label5_;        // the one whose visibility the toggle reads
    PanelValues panelValues_;
    MultiLinePanel* frame1_;
    SingleLinePanel* frame3_;
};
