#pragma once

#include "colour/colorpickerwindow.h"

class ColourChoice;

// The palette colour picker.
class Form6 : public ColorPickerWindow {
    Q_OBJECT

public:
    // Builds the picker and runs its load, which shows it.
    explicit Form6(ColourChoice& colours);

protected:
    void applyColour(qint32 colour) override;

private:
    ColourChoice& colours_;
};
