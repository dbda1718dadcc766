#pragma once

#include <QComboBox>
#include <QRect>

// An editable drop-down list: any text may be typed, Enter never adds it to the list, and
// only a choice from the list counts as a click (activated).
class DropDownCombo : public QComboBox {
public:
    DropDownCombo(const QString& name, QWidget* parent);

    // The list is at least as wide as its longest entry, so long font names show whole.
    void showPopup() override;
};

// A drop-down list with its object name, place and text.
DropDownCombo* AddDropDownCombo(QWidget* parent, const char* name, const QString& text, QRect place);
