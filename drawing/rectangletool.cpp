#include "drawing/rectangletool.h"

namespace {

void drawRectangle(Surface& view, QPointF from, QPointF to, qint32 colour)
{
    view.Line(from.x(), from.y(), to.x(), to.y(), colour, Surface::LineKind::Box);
}

} // namespace

RectangleTool::RectangleTool(bool filled)
    : ShapeTool(filled ? QStringLiteral("矩形块") : QStringLiteral("矩形框"),
                filled ? Surface::Fill::Solid : Surface::Fill::Transparent, drawRectangle)
{
}
