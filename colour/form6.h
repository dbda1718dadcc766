#pragma once

#include "colour/colorpickerwindow.h"

// The palette colour picker.
class Form6 : public ColorPickerWindow {
    Q_OBJECT

public:
    // Builds the picker and runs its load, which shows it: the window owner's factory for "Form6".
    static Form6* create();

protected:
    void applyColor(qint32 colour) override;

private:
    Form6();
};
