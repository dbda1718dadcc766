#include "drawing/linetool.h"

namespace {

void drawLine(Surface& view, QPointF from, QPointF to, const QColor& colour)
{
    view.drawLine(from, to, colour);
}

} // namespace

LineTool::LineTool() : ShapeTool(QStringLiteral("直线"), std::nullopt, drawLine) {}
