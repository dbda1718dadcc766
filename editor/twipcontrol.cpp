/*
 * Keeps a control's geometry in twips, fractions included, sets the widget's pixel geometry from
 * it, and re-emits the control's mouse events with positions converted to twips relative to the
 * control. Moving with only a position keeps the stored size.
 */
#include "editor/twipcontrol.h"

#include <QMouseEvent>

#include "widgets/controlplacement.h"

namespace {

QPointF twipsOf(const QMouseEvent* event)
{
    return PixelsToTwipsPoint(event->position());
}

} // namespace

TwipControl::TwipControl(QWidget* parent) : QWidget(parent) {}

void TwipControl::Move(double left, double top)
{
    Move(left, top, width_, height_);
}

void TwipControl::Move(double left, double top, double width, double height)
{
    // Because of the exact comparison, a plain move never emits resized, so it never triggers a
    // picture redraw.
    const bool sizeChanged = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    setGeometry(TwipsToPixelRect(QRectF(left, top, width, height)));
    if (sizeChanged)
        emit resized();
}

void TwipControl::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), twipsOf(event));
}

void TwipControl::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), twipsOf(event));
}

void TwipControl::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), twipsOf(event));
}

void TwipControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first, then the signal is emitted.
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}
