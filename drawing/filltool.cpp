#include "drawing/filltool.h"

#include "drawing/floodfill.h"
#include "platform/colourvalue.h"

void FillTool::draw(Surface& view, QPointF, QPointF to, qint32 colour) const
{
    const QImage& shown = view.AutoRedraw() ? view.Image() : view.Screen();
    // A system colour fills with its real colour, as the view shows it elsewhere.
    const QImage layer = FloodFill(shown, view.scaleToPixel(to), ColourValueToQColor(colour).rgb());
    view.PaintPicture(layer, 0, 0);
}
