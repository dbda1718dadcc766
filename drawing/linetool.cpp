/*
 * A ShapeTool with no fill style whose shape is one straight segment between the two points.
 */
#include "drawing/linetool.h"

#include <QCoreApplication>

namespace {

void drawLine(Surface& view, QPointF from, QPointF to, const QColor& colour)
{
    view.drawLine(from, to, colour);
}

} // namespace

LineTool::LineTool() : ShapeTool(QCoreApplication::translate("Drawing", "直线"), std::nullopt, drawLine) {}
