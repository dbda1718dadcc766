/*
 * Flood-fills from the pointer pixel, reading the stored image if persistent, else what is shown,
 * and draws that layer over.
 */
#include "drawing/filltool.h"

#include "drawing/floodfill.h"

void FillTool::draw(Surface& view, QPointF, QPointF to, const QColor& colour) const
{
    const QImage& shown = view.isPersistent() ? view.image() : view.shownImage();
    const QImage layer = FloodFill(shown, to.toPoint(), colour.rgb());
    view.drawImage(QPoint(0, 0), layer);
}
