#include "drawing/linetool.h"

#include <QCoreApplication>

namespace {

void drawLine(Surface& view, QPointF from, QPointF to, qint32 colour)
{
    view.Line(from.x(), from.y(), to.x(), to.y(), colour);
}

} // namespace

LineTool::LineTool() : ShapeTool(QCoreApplication::translate("Drawing", "直线"), std::nullopt, drawLine) {}
