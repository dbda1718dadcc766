#pragma once

#include <QImage>
#include <QList>
#include <memory>
#include <optional>

#include "bookstore/pageeditor.h"
#include "editor/pagebackgrounds.h"
#include "platform/borderlesswindow.h"
#include "platform/status.h"
#include "typeset/panelvalues.h"

class AlignmentGuide;
class ClickableLabel;
class Form1;
class MultiLinePanel;
class PictureBox;
class PictureStamp;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ShapeDrawing;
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
    // Draws a star polygon on the page view in PaletteColor, on screen only or persistently
    // as the view's AutoRedraw stands; nothing when bianhuoxing is 0.
    void duobianxing(float zhongxinX, float zhongxinY, float dingdianX, float dingdianY,
                     qint16 bianhuoxing, float dingjiao);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Form2();
    ~Form2() override;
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
    void Command14_Click();
    void Command30_Click();
    void showPaletteColor();
    void Command9_Click();
    void Command1_Click();
    void Command11_Click();
    void Command2_Click();
    void Command16_Click();
    void Command15_Click();
    void Command29_Click();
    void Command17_Click();
    void Command19_Click();
    void Command22_Click();
    void Command26_Click();

    // The open picture dialog's choice, kept in Text1; empty when cancelled.
    QString ChoosePicture();
    // The chosen picture, or a null image after telling the user that it cannot be read.
    QImage chosenPicture(const QString& path);
    // Pages firstPage … lastPage and their pristine copies from a chosen picture stretched to
    // the page; nothing is written when the dialog is cancelled or the file is no picture.
    void pagesFromChosenPicture(int firstPage, int lastPage, bool cover);
    void bindingStrip(BindingSide side);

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
    QLineEdit* text2_;
    ClickableLabel* label17_;
    QLineEdit* text6_;
    QPushButton* command14_;
    // What the next publish stores as the edit lock: empty until the lock button is pressed.
    QString EditLockCode;
    bool MouseHeld = false; // shared by the drawing tools and the picture handles
    std::unique_ptr<ShapeDrawing> drawing_;
    std::unique_ptr<PictureStamp> stamp_;
    QList<AlignmentGuide*> guides_; // Label3 … Label8
    AlignmentGuide* label5_;        // the one whose visibility the toggle reads
    PanelValues panelValues_;
    MultiLinePanel* frame1_;
    SingleLinePanel* frame3_;
};
