#pragma once

class ClickableLabel;

#include <QList>

#include "typeset/floatingpanel.h"
#include "typeset/panelscroll.h"

class PictureBox;
class QComboBox;
class QLineEdit;
class Surface;
struct PanelValues;

// The multi-line panel Frame1 of the page editor: eleven boxes showing a window onto a longer
// imported text, scrolled with a thumb, stamped onto the page view with "印字".
class MultiLinePanel : public FloatingPanel {
    Q_OBJECT

public:
    MultiLinePanel(PanelValues& values, Surface& pageView, QWidget* parent);

    QComboBox& Combo1() { return *combo1_; }
    QComboBox& Combo2() { return *combo2_; }
    const QList<QLineEdit*>& Text4() const { return Text4_; }
    PanelScroll& scroll() { return scroll_; }
    // Label9 shows the text colour.
    void showTextColor(qint32 color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Command32_Click();
    void Command31_Click();
    void Command18_Click();
    void Combo1_Click();
    void Combo2_Click(int index);
    void Label15_Click();
    void Label16_Click();
    void Label1_MouseDown();
    void Label2_Click();
    void Picture11_MouseDown(QPointF position);
    void Picture11_MouseMove(QPointF position);
    void Picture11_MouseUp();

    void showBoxes(const QStringList& texts);
    void RefillBoxes();
    // After a scroll command: the boxes follow FirstShownLine when the command moved.
    void scrolled(bool moved);
    void placeThumb();

    PanelValues& values_;
    Surface& pageView_;
    PanelScroll scroll_;
    QList<QLineEdit*> Text4_; // Text4(0) … Text4(10)
    QComboBox* combo1_;
    QComboBox* combo2_;
    ClickableLabel* label9_;
    PictureBox* picture11_;
    QLabel* label1_;
    bool thumbDragging_ = false;
    double thumbPressY_ = 0; // twips, in the thumb
};
