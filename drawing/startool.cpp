/*
 * Only the two factories can build a StarTool. Each passes a capture-free lambda, which converts
 * to a Shape pointer, with its tip count and tip angle fixed.
 */
#include "drawing/startool.h"

#include <QCoreApplication>

#include "drawing/starpolygon.h"

StarTool::StarTool(QString caption, Shape shape) : ShapeTool(std::move(caption), std::nullopt, shape) {}

StarTool StarTool::Triangle()
{
    return StarTool(QCoreApplication::translate("Drawing", "三角"), [](Surface& view, QPointF from, QPointF to, const QColor& colour) {
        DrawStar(view, from, to, 3, 60, colour);
    });
}

StarTool StarTool::FivePointedStar()
{
    return StarTool(QCoreApplication::translate("Drawing", "五角星"), [](Surface& view, QPointF from, QPointF to, const QColor& colour) {
        DrawStar(view, from, to, 5, 36, colour);
    });
}
