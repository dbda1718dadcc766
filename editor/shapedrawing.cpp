#include "colour/colourchoice.h"
#include "editor/shapedrawing.h"

#include <QPushButton>
#include <cmath>

#include "bookstore/booksession.h"
#include "drawing/circletool.h"
#include "drawing/curvetool.h"
#include "drawing/filltool.h"
#include "drawing/linetool.h"
#include "drawing/rectangletool.h"
#include "drawing/startool.h"

namespace {

constexpr qint16 kCurveTool = 8;
constexpr qint16 kFillTool = 9;

// Whole numbers as the original rounds them: halves to the even neighbour.
qint16 whole(double value)
{
    return qint16(std::nearbyint(value));
}

} // namespace

ShapeDrawing::ShapeDrawing(Surface& view, QPushButton& command13, bool& mouseHeld)
    : view_(view), command13_(command13), MouseHeld(mouseHeld)
{
    tools_.push_back(std::make_unique<CircleTool>(false));
    tools_.push_back(std::make_unique<CircleTool>(true));
    tools_.push_back(std::make_unique<RectangleTool>(false));
    tools_.push_back(std::make_unique<RectangleTool>(true));
    tools_.push_back(std::make_unique<StarTool>(StarTool::Triangle()));
    tools_.push_back(std::make_unique<StarTool>(StarTool::FivePointedStar()));
    tools_.push_back(std::make_unique<LineTool>());
    tools_.push_back(std::make_unique<CurveTool>());
    tools_.push_back(std::make_unique<FillTool>());
}

ShapeDrawing::~ShapeDrawing() = default;

const DrawingTool* ShapeDrawing::tool() const
{
    return DrawTool == 0 ? nullptr : tools_[DrawTool - 1].get();
}

void ShapeDrawing::Command13_Click()
{
    DrawTool = DrawTool >= qint16(tools_.size()) ? 1 : DrawTool + 1;
    PenDown = 0;
    command13_.setText(tool()->caption());
    if (const auto style = tool()->fillStyle())
        ShapeFillStyle = *style;
}

void ShapeDrawing::Picture10_MouseDown(Qt::MouseButton button, QPointF position)
{
    if (button == Qt::LeftButton) {
        DragStartX = float(position.x());
        DragStartY = float(position.y());
    }
    PenDown = 1;
    MouseHeld = true;
    CurveLastX = whole(position.x());
    CurveLastY = whole(position.y());
}

void ShapeDrawing::Picture10_MouseMove(Qt::MouseButtons buttons, QPointF position)
{
    const QPointF start(DragStartX, DragStartY);
    if (PenDown == 1 && DrawTool == kCurveTool) {
        view_.setAutoRedraw(true);
        if (MouseHeld) {
            const QPointF to(whole(position.x()), whole(position.y()));
            tool()->draw(view_, QPointF(CurveLastX, CurveLastY), to, ColourChoice::instance().paletteColour());
            CurveLastX = qint16(to.x());
            CurveLastY = qint16(to.y());
        }
        return;
    }
    if (!(buttons & Qt::LeftButton))
        return;
    prepareView();
    view_.setAutoRedraw(false);
    view_.Refresh(); // wipes the previous rubber band
    view_.PSet(start.x(), start.y());
    if (tool() && tool()->rubberBand())
        tool()->draw(view_, start, position, ColourChoice::instance().paletteColour());
}

void ShapeDrawing::Picture10_MouseUp(Qt::MouseButton button, QPointF position)
{
    MouseHeld = false;
    if (button != Qt::LeftButton)
        return;
    prepareView();
    view_.setAutoRedraw(true);
    if (tool() && tool()->rubberBand())
        tool()->draw(view_, QPointF(DragStartX, DragStartY), position, ColourChoice::instance().paletteColour());
    if (DrawTool == kFillTool)
        PenDown = 0;
}

void ShapeDrawing::prepareView()
{
    view_.setFillStyle(ShapeFillStyle);
    view_.setFillColor(ColourChoice::instance().paletteColour());
}
