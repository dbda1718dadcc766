#pragma once

#include <QPointF>
#include <memory>
#include <vector>

#include "platform/surface.h"

class DrawingTool;
class QPushButton;

// The drawing tools of the page editor: the tool button Command13 stepping through the nine
// tools, and the page view's mouse turned into rubber bands, committed shapes and curves.
class ShapeDrawing {
public:
    // mouseHeld is the editor's flag, shared with the floating picture's handles.
    ShapeDrawing(Surface& view, QPushButton& command13, bool& mouseHeld);
    ~ShapeDrawing();

    void Command13_Click();
    void Picture10_MouseDown(Qt::MouseButton button, QPointF position);
    void Picture10_MouseMove(Qt::MouseButtons buttons, QPointF position);
    void Picture10_MouseUp(Qt::MouseButton button, QPointF position);

private:
    const DrawingTool* tool() const;
    // Fill style and colour of the shapes, before every shape.
    void prepareView();

    Surface& view_;
    QPushButton& command13_;
    bool& MouseHeld;
    std::vector<std::unique_ptr<DrawingTool>> tools_; // DrawTool 1 … 9
    qint16 DrawTool = 0;
    Surface::Fill ShapeFillStyle = Surface::Fill::Solid;
    float DragStartX = 0;
    float DragStartY = 0;
    qint16 PenDown = 0;
    qint16 CurveLastX = 0;
    qint16 CurveLastY = 0;
};
