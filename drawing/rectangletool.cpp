/*
 * One drawing function serves both rectangle tools; filled chooses the caption and a solid rather
 * than a transparent fill style.
 */
#include "drawing/rectangletool.h"

#include <QCoreApplication>

namespace {

void drawRectangle(Surface& view, QPointF from, QPointF to, const QColor& colour)
{
    view.drawRect(from, to, colour);
}

} // namespace

RectangleTool::RectangleTool(bool filled)
    : ShapeTool(filled ? QCoreApplication::translate("Drawing", "矩形块") : QCoreApplication::translate("Drawing", "矩形框"),
                filled ? Surface::Fill::Solid : Surface::Fill::Transparent, drawRectangle)
{
}
