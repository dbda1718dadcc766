#pragma once

#include "drawing/drawingtool.h"

#include <QCoreApplication>

// The freehand curve: each step of the pointer adds a line from the last point, straight
// into the persistent image, with no rubber band.
class CurveTool : public DrawingTool {
public:
    QString caption() const override { return QCoreApplication::translate("Drawing", "曲线"); }
    bool rubberBand() const override { return false; }
    // One step of the curve, from the last point to the pointer.
    void draw(Surface& view, QPointF from, QPointF to, const QColor& colour) const override
    {
        view.drawLine(from, to, colour);
    }
};
