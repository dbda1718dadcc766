#pragma once

#include <QList>

#include "editor/floatingpanel.h"
#include "editor/panelscroll.h"

class AppWindows;
class BookSession;
class ClickableLabel;
class ColourChoice;
class PictureBox;
class QComboBox;
class QLineEdit;
struct PanelValues;

// The multi-line panel Frame1 of the page editor: eleven boxes showing a window onto a longer
// imported text, scrolled with a thumb, stamped onto the page view with "印字".
class MultiLinePanel : public FloatingPanel {
    Q_OBJECT

public:
    // The swatch follows the text colour and opens the text colour picker.
    MultiLinePanel(PanelValues& values, PictureBox& pageView, BookSession& book, ColourChoice& colours,
                   AppWindows& windows, QWidget* parent);

    QComboBox& fontList() { return *fontList_; }
    QComboBox& sizeList() { return *sizeList_; }
    PanelScroll& scroll() { return scroll_; }
    // Label9 shows the text colour.
    void showTextColour(qint32 colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void importText();
    void stampLines();
    void clearBoxes();
    void fontChosen();
    void sizeChosen(int index);
    void pressThumb(QPointF position);
    void dragThumb(QPointF position);
    void releaseThumb();

    // The boxes show their lines in the font and size they print in.
    void showPrintFont();
    void showBoxes(const QStringList& texts);
    void refillBoxes();
    // After a scroll command: the boxes follow firstShownLine when the command moved.
    void scrolled(bool moved);
    void placeThumb();

    PanelValues& values_;
    PictureBox& pageView_;
    BookSession& book_;
    ColourChoice& colours_;
    PanelScroll scroll_;
    QList<QLineEdit*> boxes_; // Text4(0) … Text4(10)
    QComboBox* fontList_;
    QComboBox* sizeList_;
    ClickableLabel* swatch_;
    PictureBox* thumb_;
    QLabel* pageUp_;
    bool thumbDragging_ = false;
    double thumbPressY_ = 0; // twips, in the thumb
};
