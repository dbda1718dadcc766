#include "drawing/rectangletool.h"

namespace {

void drawRectangle(Surface& view, QPointF from, QPointF to, const QColor& colour)
{
    view.drawRect(from, to, colour);
}

} // namespace

RectangleTool::RectangleTool(bool filled)
    : ShapeTool(filled ? QStringLiteral("矩形块") : QStringLiteral("矩形框"),
                filled ? Surface::Fill::Solid : Surface::Fill::Transparent, drawRectangle)
{
}
