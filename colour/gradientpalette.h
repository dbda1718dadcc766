#pragma once

#include <QImage>

// The picker's 256 × 256 gradient palette for an RGB colour, each channel reduced by the
// step: white down the left column, white to black along the bottom row, white to the colour
// along the top row. A system colour (negative) has no palette and gives a null picture.
QImage GradientPalettePicture(qint32 colour, int step);
