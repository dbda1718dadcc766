#pragma once

#include <QPointF>
#include <QString>
#include <optional>

#include "platform/surface.h"

// One tool of the editor's tool button: its caption, the fill style it gives the view, and
// the shape it draws from the press point to the pointer, in the view's pixels.
class DrawingTool {
public:
    virtual ~DrawingTool() = default;

    virtual QString caption() const = 0;
    // The fill style shapes get from now on; none keeps the one in force.
    virtual std::optional<Surface::Fill> fillStyle() const { return {}; }
    // Whether a drag shows the shape on screen as it goes.
    virtual bool rubberBand() const { return true; }
    // Draws on screen only or persistently, as the view is persistent or not.
    virtual void draw(Surface& view, QPointF from, QPointF to, const QColor& colour) const = 0;
};
