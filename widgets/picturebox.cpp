/*
 * Shows a surface in a widget sized to it, repaints only the rectangles the surface reports as
 * changed, and passes mouse presses, moves and releases on as signals carrying button, modifiers
 * and widget position.
 */
#include "widgets/picturebox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QSize size, QWidget* parent)
    : QWidget(parent), surface_(new Surface(size, this))
{
    follow();
}

PictureBox::PictureBox(Surface& surface, QWidget* parent) : QWidget(parent), surface_(&surface)
{
    follow();
}

void PictureBox::follow()
{
    resize(surface_->size());
    // The surface paints every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // qOverload picks update(const QRect&), so only the rectangle that changed is repainted.
    connect(surface_, &Surface::changed, this, qOverload<const QRect&>(&QWidget::update));
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The same rectangle is used as source and target, so image pixels map one to one onto widget
    // pixels.
    painter.drawImage(event->rect(), surface_->shownImage(), event->rect());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->modifiers(), positionOf(event));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), positionOf(event));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), event->modifiers(), positionOf(event));
}

QPointF PictureBox::positionOf(const QMouseEvent* event) const
{
    return event->position();
}
