#pragma once

#include <QtGlobal>

class Surface;

// The picker's palettes drawn over the whole surface, one outlined cell per colour: the
// marked colour's outline white, the others black.

// The PC / MAC palette, 16 columns of 14 cells filled column by column.
void DrawPcMacPalette(Surface& field, qint32 marked);
// The named colours without "[not in the list]", twelve to a row.
void DrawNamedColourPalette(Surface& field, qint32 marked);
