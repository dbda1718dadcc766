#include "widgets/borderlesswindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/artwork.h"
#include "widgets/controlplacement.h"

BorderlessWindow::BorderlessWindow(const QString& caption, QSize clientTwips, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(caption);
    setFixedSize(TwipsToPixels(clientTwips.width()), TwipsToPixels(clientTwips.height()));
}

void BorderlessWindow::keepCaptionClear()
{
    // Controls kept out of sight stay where they are.
    QList<QWidget*> controls;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->geometry().intersects(rect()))
            controls.append(control);
    }
    int top = height();
    int bottom = 0;
    for (const QWidget* control : std::as_const(controls)) {
        top = std::min(top, control->y());
        bottom = std::max(bottom, control->geometry().bottom());
    }
    const int shift = CaptionArea(rect(), windowTitle()).bottom() + 2 - top;
    if (shift <= 0)
        return;
    for (QWidget* control : std::as_const(controls))
        control->move(control->pos() + QPoint(0, shift));
    // The window grows only when the lowest control would reach into the frame.
    constexpr int kFrameMargin = 8;
    setFixedSize(width(), std::max(height(), bottom + shift + 1 + kFrameMargin));
}

void BorderlessWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintWindowArtwork(painter, rect(), windowTitle());
}

void BorderlessWindow::mousePressEvent(QMouseEvent* event)
{
    // Presses on controls that ignore them arrive here too; only the artwork drags.
    if (!childAt(event->position().toPoint()))
        Form_MouseDown(event->globalPosition());
}

void BorderlessWindow::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove(event->globalPosition());
}

void BorderlessWindow::mouseReleaseEvent(QMouseEvent*)
{
    Form_MouseUp();
}

void BorderlessWindow::Form_MouseDown(QPointF position)
{
    dragging_ = true;
    pressPosition_ = position;
}

void BorderlessWindow::Form_MouseMove(QPointF position)
{
    if (!dragging_)
        return;
    // Screen positions, so the offset stays right while the window moves under the pointer.
    const QPoint offset = (position - pressPosition_).toPoint();
    pressPosition_ += offset;
    move(pos() + offset);
}

void BorderlessWindow::Form_MouseUp()
{
    dragging_ = false;
}
