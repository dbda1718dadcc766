#include "editor/twipcontrol.h"

#include <QMouseEvent>

#include "platform/twips.h"

namespace {

int pixels(double twips)
{
    return qRound(twips / kTwipsPerPixel);
}

QPointF twipsOf(const QMouseEvent* event)
{
    return event->position() * kTwipsPerPixel;
}

} // namespace

TwipControl::TwipControl(QWidget* parent) : QWidget(parent) {}

void TwipControl::Move(double left, double top)
{
    Move(left, top, width_, height_);
}

void TwipControl::Move(double left, double top, double width, double height)
{
    const bool sizeChanged = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Edges rounded one by one, so that neighbouring controls meet as their twips do.
    setGeometry(QRect(QPoint(pixels(left), pixels(top)),
                      QPoint(pixels(left + width) - 1, pixels(top + height) - 1)));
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
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}
