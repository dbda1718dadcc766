#pragma once

#include "colour/colorpickerwindow.h"

// The text colour picker.
class frmColorPicker : public ColorPickerWindow {
    Q_OBJECT

public:
    // Builds the picker and runs its load, which shows it: the window owner's factory for
    // "frmColorPicker". The owner must know "Form1", whose page canvas takes the colour.
    static frmColorPicker* create();

protected:
    void applyColor(qint32 colour) override;

private:
    frmColorPicker();
};
