/*
 * Circle tools: the shape is centred on the press point, its radius the pointer's distance; press
 * (0, 0) and pointer (3, 4) give radius 5.
 */
#include "drawing/circletool.h"

#include <QCoreApplication>
#include <cmath>

namespace {

void drawCircle(Surface& view, QPointF from, QPointF to, const QColor& colour)
{
    view.drawCircle(from, std::hypot(to.x() - from.x(), to.y() - from.y()), colour);
}

} // namespace

CircleTool::CircleTool(bool filled)
    : ShapeTool(filled ? QCoreApplication::translate("Drawing", "实心圆") : QCoreApplication::translate("Drawing", "空心圆"),
                filled ? Surface::Fill::Solid : Surface::Fill::Transparent, drawCircle)
{
}
