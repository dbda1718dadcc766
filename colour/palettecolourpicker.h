#pragma once

#include "colour/colourpickerwindow.h"

class ColourChoice;

// The palette colour picker.
class PaletteColourPicker : public ColourPickerWindow {
    Q_OBJECT

public:
    // Builds the picker and runs its load, which shows it.
    explicit PaletteColourPicker(ColourChoice& colours);

protected:
    void applyColour(qint32 colour) override;

private:
    ColourChoice& colours_;
};
