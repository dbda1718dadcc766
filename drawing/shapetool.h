/*
 * A DrawingTool whose caption, fill style and shape are fixed when it is built. draw hands each
 * call straight to the stored function pointer, so the shown tools differ only in what they pass
 * to this constructor.
 */
#pragma once

#include "drawing/drawingtool.h"

// A tool whose shape comes from one drawing function: circles, rectangles, stars, lines.
class ShapeTool : public DrawingTool {
public:
    using Shape = void (*)(Surface& view, QPointF from, QPointF to, const QColor& colour);

    ShapeTool(QString caption, std::optional<Surface::Fill> fillStyle, Shape shape)
        : caption_(std::move(caption)), fillStyle_(fillStyle), shape_(shape)
    {
    }

    QString caption() const override { return caption_; }
    std::optional<Surface::Fill> fillStyle() const override { return fillStyle_; }
    void draw(Surface& view, QPointF from, QPointF to, const QColor& colour) const override
    {
        shape_(view, from, to, colour);
    }

private:
    QString caption_;
    std::optional<Surface::Fill> fillStyle_;
    Shape shape_;
};
