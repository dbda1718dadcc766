#include "editor/resizehandle.h"

#include <QPainter>

#include "platform/colorvalue.h"

ResizeHandle::ResizeHandle(qint32 colour, QWidget* parent) : TwipControl(parent), colour_(colour) {}

void ResizeHandle::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ColorValueToQColor(colour_));
}
