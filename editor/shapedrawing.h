#pragma once

#include <QPointF>
#include <memory>
#include <vector>

#include "platform/surface.h"

class ColourChoice;
class DrawingTool;
class QPushButton;

// The drawing tools of the page editor: the tool button Command13 stepping through the nine
// tools, and the page view's mouse turned into rubber bands, committed shapes and curves.
// Positions come in the view's pixels; the drag and the curve are followed in twips, whole
// twips for the curve, as the page editor always has.
class ShapeDrawing {
public:
    // mouseHeld is the editor's flag, shared with the floating picture's handles. Shapes are
    // drawn in the palette colour.
    ShapeDrawing(Surface& view, QPushButton& toolButton, bool& mouseHeld, const ColourChoice& colours);
    ~ShapeDrawing();

    // The tool button: the next tool, after the last the first.
    void nextTool();
    void press(Qt::MouseButton button, QPointF pixels);
    void move(Qt::MouseButtons buttons, QPointF pixels);
    // True when a shape or a stroke of the curve may have been drawn.
    bool release(Qt::MouseButton button, QPointF pixels);

private:
    const DrawingTool* tool() const;
    // The tool's shape between two places in twips, on the view.
    void draw(QPointF from, QPointF to) const;
    // The palette colour as the view draws it.
    QColor paletteColour() const;
    // Fill style and colour of the shapes, before every shape.
    void prepareView();

    Surface& view_;
    QPushButton& toolButton_;
    bool& mouseHeld_;
    const ColourChoice& colours_;
    std::vector<std::unique_ptr<DrawingTool>> tools_; // tool 1 … 9
    qint16 toolNumber_ = 0; // 0 before the first press of the tool button
    Surface::Fill fillStyle_ = Surface::Fill::Solid;
    float dragStartX_ = 0;
    float dragStartY_ = 0;
    bool penDown_ = false;
    qint16 curveLastX_ = 0;
    qint16 curveLastY_ = 0;
};
