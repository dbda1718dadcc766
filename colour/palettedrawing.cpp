/*
 * Draws the picker's palettes as grids of outlined cells sized from the surface; a cell whose
 * colour equals the marked one gets a white outline, so a shared colour marks both its names.
 */
#include "colour/palettedrawing.h"

#include <QRectF>

#include "colour/namedcolours.h"
#include "colour/pcmacpalette.h"
#include "platform/surface.h"
#include "platform/colourvalue.h"

namespace {

void DrawCell(Surface& field, const QRectF& cell, qint32 colour, qint32 marked)
{
    field.fillRect(cell.topLeft(), cell.bottomRight(), ColourValueToQColor(colour));
    field.drawRect(cell.topLeft(), cell.bottomRight(), colour == marked ? Qt::white : Qt::black);
}

} // namespace

void DrawPcMacPalette(Surface& field, qint32 marked)
{
    field.clear();
    const double w = field.width() / 16;
    const double h = field.height() / 14;
    for (int i = 0; i < int(PcMacPalette.size()); ++i)
        DrawCell(field, QRectF((i / 14) * w, (i % 14) * h, w, h), PcMacPalette[i], marked);
}

void DrawNamedColourPalette(Surface& field, qint32 marked)
{
    field.clear();
    const double w = field.width() / 12;
    const double h = field.height() / 12;
    // Entry 0 is skipped, so cell i shows entry i + 1.
    for (int i = 0; i + 1 < int(NamedColours.size()); ++i)
        DrawCell(field, QRectF((i % 12) * w, (i / 12) * h, w, h), NamedColours[i + 1].value, marked);
}
