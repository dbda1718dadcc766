#include "platform/helpbutton.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/helppicture.h"

HelpButton::HelpButton(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void HelpButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintHelpButton(painter, rect(), lit_);
}

void HelpButton::enterEvent(QEnterEvent*)
{
    lit_ = true;
    update();
}

void HelpButton::leaveEvent(QEvent*)
{
    lit_ = false;
    update();
}

void HelpButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void HelpButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release on the picture, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
