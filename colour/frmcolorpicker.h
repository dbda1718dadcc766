#pragma once

#include "colour/colorpickerwindow.h"

class ColourChoice;
class PageCanvases;

// The text colour picker.
class frmColorPicker : public ColorPickerWindow {
    Q_OBJECT

public:
    // Builds the picker and runs its load, which shows it. The page canvas draws text in the
    // colour confirmed.
    frmColorPicker(ColourChoice& colours, PageCanvases& canvases);

protected:
    void applyColour(qint32 colour) override;

private:
    ColourChoice& colours_;
    PageCanvases& canvases_;
};
