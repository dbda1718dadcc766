/*
 * The palette colour picker with its title and layout; it loads once built, and an applied colour
 * becomes the given choice's palette colour.
 */
#include "colour/palettecolourpicker.h"

#include "colour/colourchoice.h"

PaletteColourPicker::PaletteColourPicker(ColourChoice& colours)
    : ColourPickerWindow({tr("选择颜色"), QSize(4620, 4725), QPoint(120, 165), QPoint(4080, 165),
                         QRect(120, 4200, 1020, 405), {1200, 2520, 3480}}),
      colours_(colours)
{
    setObjectName(QStringLiteral("Form6"));
    load();
}

void PaletteColourPicker::applyColour(qint32 colour)
{
    colours_.setPaletteColour(colour);
}
