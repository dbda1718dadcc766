#pragma once

#include "colour/colourpickerwindow.h"

class ColourChoice;
class PageCanvases;

// The text colour picker.
class TextColourPicker : public ColourPickerWindow {
    Q_OBJECT

public:
    // Builds the picker and runs its load, which shows it. The page canvas draws text in the
    // colour confirmed.
    TextColourPicker(ColourChoice& colours, PageCanvases& canvases);

protected:
    void applyColour(qint32 colour) override;

private:
    ColourChoice& colours_;
    PageCanvases& canvases_;
};
