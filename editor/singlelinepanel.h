#pragma once

#include "editor/floatingpanel.h"
#include "editor/panelstamp.h"

class AppWindows;
class BookSession;
class ClickableLabel;
class ColourChoice;
class QComboBox;
class QPlainTextEdit;
class Surface;
struct PanelValues;

// The single-line panel Frame3 of the page editor: one text stamped onto the page view
// across ("横印") or down ("竖印").
class SingleLinePanel : public FloatingPanel {
    Q_OBJECT

public:
    // The swatch follows the text colour and opens the text colour picker.
    SingleLinePanel(PanelValues& values, Surface& pageView, BookSession& book, ColourChoice& colours,
                    AppWindows& windows, QWidget* parent);

    QPlainTextEdit& textBox() { return *text_; }
    QComboBox& sizeList() { return *sizeList_; }
    QComboBox& fontList() { return *fontList_; }
    // Label11 shows the text colour.
    void showTextColour(qint32 colour);

private:
    void stampAcross();
    void stampDown();
    void sizeChosen(int index);
    void fontChosen(int index);

    StampFont stampFont() const;

    PanelValues& values_;
    Surface& pageView_;
    BookSession& book_;
    ColourChoice& colours_;
    QPlainTextEdit* text_;
    ClickableLabel* swatch_;
    QComboBox* fontList_;
    QComboBox* sizeList_;
};
