/*
 * A red strip widget that follows a mouse drag along one axis: a press starts the drag and records
 * the press point, each move shifts the strip by the pointer's offset from that point, and a
 * release ends the drag.
 */
#include "freetext/guideline.h"

#include <QMouseEvent>

GuideLine::GuideLine(const QString& name, Qt::Orientation orientation, QRect place, QWidget* parent)
    : QWidget(parent), orientation_(orientation)
{
    setObjectName(name);
    setGeometry(place);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(colours);
    hide();
}

void GuideLine::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    pressPosition_ = event->position();
}

void GuideLine::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    // The press position is in the line's own coordinates, which move with it.
    const QPoint offset = (event->position() - pressPosition_).toPoint();
    // Each move pins the strip to its parent's edge: a vertical strip keeps y at 0 and a
    // horizontal one keeps x at 0, whatever the pointer's other direction.
    if (orientation_ == Qt::Vertical)
        move(x() + offset.x(), 0);
    else
        move(0, y() + offset.y());
}

void GuideLine::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}
