#pragma once

class ClickableLabel;

#include "typeset/floatingpanel.h"
#include "typeset/panelstamp.h"

class QComboBox;
class QPlainTextEdit;
class Surface;
struct PanelValues;

// The single-line panel Frame3 of the page editor: one text stamped onto the page view
// across ("横印") or down ("竖印").
class SingleLinePanel : public FloatingPanel {
    Q_OBJECT

public:
    SingleLinePanel(PanelValues& values, Surface& pageView, QWidget* parent);

    QPlainTextEdit& Text7() { return *text7_; }
    QComboBox& Combo4() { return *combo4_; }
    QComboBox& Combo5() { return *combo5_; }
    // Label11 shows the text colour.
    void showTextColor(qint32 color);

private:
    void Command20_Click();
    void Command25_Click();
    void Combo4_Click(int index);
    void Combo5_Click(int index);

    StampFont stampFont() const;

    PanelValues& values_;
    Surface& pageView_;
    QPlainTextEdit* text7_;
    ClickableLabel* label11_;
    QComboBox* combo5_;
    QComboBox* combo4_;
};
