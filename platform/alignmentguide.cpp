#include "platform/alignmentguide.h"

#include <QMouseEvent>

AlignmentGuide::AlignmentGuide(Qt::Orientation orientation, QWidget* parent)
    : QLabel(parent), orientation_(orientation)
{
    setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
}

void AlignmentGuide::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    pressPosition_ = event->position();
}

void AlignmentGuide::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    // The press point stays under the pointer: positions are in the guide's own coordinates,
    // which move with it.
    const QPoint offset = (event->position() - pressPosition_).toPoint();
    if (orientation_ == Qt::Horizontal)
        move(0, y() + offset.y());
    else
        move(x() + offset.x(), 0);
}

void AlignmentGuide::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}
