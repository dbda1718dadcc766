#pragma once

#include "drawing/drawingtool.h"

#include <QCoreApplication>

// Fills the connected area of the pointer pixel's exact colour. The pointer is turned into a
// pixel for the fill alone; the view keeps its own scale.
class FillTool : public DrawingTool {
public:
    QString caption() const override { return QCoreApplication::translate("Drawing", "填充"); }
    std::optional<Surface::Fill> fillStyle() const override { return Surface::Fill::Solid; }
    void draw(Surface& view, QPointF from, QPointF to, const QColor& colour) const override;
};
