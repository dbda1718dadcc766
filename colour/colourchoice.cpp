/*
 * Each setter stores the colour, then signals, even when it is unchanged.
 */
#include "colour/colourchoice.h"

void ColourChoice::setTextColour(qint32 colour)
{
    textColour_ = colour;
    emit textColourChanged(colour);
}

void ColourChoice::setPaletteColour(qint32 colour)
{
    paletteColour_ = colour;
    emit paletteColourChanged(colour);
}
