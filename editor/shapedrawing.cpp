/*
 * Turns mouse presses, moves and releases on the page view into shapes drawn by nine tools, which
 * the tool button selects in turn. press records the drag start in twips and the last curve point
 * in whole twips, and sets the shared mouseHeld flag. move either extends a freehand curve on the
 * persistent image or redraws a rubber band on the overlay. release commits the rubber-band shape
 * persistently. While toolNumber_ is 0, no tool shape is drawn.
 */
#include "editor/shapedrawing.h"

#include <QPushButton>
#include <cmath>

#include "colour/colourchoice.h"
#include "drawing/circletool.h"
#include "drawing/curvetool.h"
#include "drawing/filltool.h"
#include "drawing/linetool.h"
#include "drawing/rectangletool.h"
#include "drawing/startool.h"
#include "widgets/controlplacement.h"
#include "platform/colourvalue.h"

namespace {

// Tools are numbered from 1 in the constructor's push_back order: tool 8 is CurveTool and tool 9
// is FillTool.
constexpr qint16 kCurveTool = 8;
constexpr qint16 kFillTool = 9;

// Whole numbers with halves rounded to the even neighbour.
qint16 whole(double value)
{
    return qint16(std::nearbyint(value));
}

} // namespace

ShapeDrawing::ShapeDrawing(Surface& view, QPushButton& toolButton, bool& mouseHeld, const ColourChoice& colours)
    : view_(view), toolButton_(toolButton), mouseHeld_(mouseHeld), colours_(colours)
{
    // This order fixes the tool numbers and the order in which the button steps through the tools.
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
    return toolNumber_ == 0 ? nullptr : tools_[toolNumber_ - 1].get();
}

void ShapeDrawing::nextTool()
{
    // Goes from 9 back to 1, and from the initial 0 to 1.
    toolNumber_ = toolNumber_ >= qint16(tools_.size()) ? 1 : toolNumber_ + 1;
    // Switching tools lifts the pen, so a curve in progress does not continue with the new tool.
    penDown_ = false;
    toolButton_.setText(tool()->caption());
    // A tool without a fill style keeps the previous one.
    if (const auto style = tool()->fillStyle())
        fillStyle_ = *style;
}

void ShapeDrawing::press(Qt::MouseButton button, QPointF pixels)
{
    const QPointF position = PixelsToTwipsPoint(pixels);
    // Only the left button sets the drag start, but any button puts the pen down and sets the
    // curve's start point.
    if (button == Qt::LeftButton) {
        dragStartX_ = float(position.x());
        dragStartY_ = float(position.y());
    }
    penDown_ = true;
    mouseHeld_ = true;
    curveLastX_ = whole(position.x());
    curveLastY_ = whole(position.y());
}

void ShapeDrawing::move(Qt::MouseButtons buttons, QPointF pixels)
{
    const QPointF position = PixelsToTwipsPoint(pixels);
    const QPointF start(dragStartX_, dragStartY_);
    // The curve ignores which buttons are held and relies on penDown_ and mouseHeld_ instead. Each
    // segment goes from the last point straight onto the persistent image.
    if (penDown_ && toolNumber_ == kCurveTool) {
        view_.setPersistent(true);
        if (mouseHeld_) {
            const QPointF to(whole(position.x()), whole(position.y()));
            // For example, last point (100,200) and mouse at (110.4,205.5) give a segment to
            // (110,206).
            draw(QPointF(curveLastX_, curveLastY_), to);
            curveLastX_ = qint16(to.x());
            curveLastY_ = qint16(to.y());
        }
        return;
    }
    if (!(buttons & Qt::LeftButton))
        return;
    prepareView();
    view_.setPersistent(false);
    // Drawing is non-persistent here, so only the latest rubber band shows.
    view_.clearOverlay(); // wipes the previous rubber band
    view_.setPixel(TwipsToPixelPoint(start));
    if (tool() && tool()->rubberBand())
        draw(start, position);
}

bool ShapeDrawing::release(Qt::MouseButton button, QPointF pixels)
{
    const QPointF position = PixelsToTwipsPoint(pixels);
    // Cleared for any button, which also ends a curve stroke and a picture-handle drag.
    mouseHeld_ = false;
    if (button != Qt::LeftButton)
        return false;
    prepareView();
    // Persistent, so the final shape stays on the page.
    view_.setPersistent(true);
    if (tool() && tool()->rubberBand())
        draw(QPointF(dragStartX_, dragStartY_), position);
    if (toolNumber_ == kFillTool)
        penDown_ = false;
    // True whenever a tool is chosen, even if nothing was drawn on this release.
    return tool() != nullptr;
}

void ShapeDrawing::draw(QPointF from, QPointF to) const
{
    // Every caller ensures that a tool is chosen, since tool() is null before the first press of
    // the tool button.
    tool()->draw(view_, TwipsToPixelPoint(from), TwipsToPixelPoint(to), paletteColour());
}

QColor ShapeDrawing::paletteColour() const
{
    return ColourValueToQColor(colours_.paletteColour());
}

void ShapeDrawing::prepareView()
{
    view_.setFillStyle(fillStyle_);
    view_.setFillColour(paletteColour());
}
