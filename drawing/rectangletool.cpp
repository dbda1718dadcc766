#include "drawing/rectangletool.h"

#include <QCoreApplication>

namespace {

void drawRectangle(Surface& view, QPointF from, QPointF to, qint32 colour)
{
    view.Line(from.x(), from.y(), to.x(), to.y(), colour, Surface::LineKind::Box);
}

} // namespace

RectangleTool::RectangleTool(bool filled)
    : ShapeTool(filled ? QCoreApplication::translate("Drawing", "矩形块") : QCoreApplication::translate("Drawing", "矩形框"),
                filled ? Surface::Fill::Solid : Surface::Fill::Transparent, drawRectangle)
{
}
