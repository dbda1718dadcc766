/*
 * Paints each handle as a square filled entirely with the colour given at construction.
 */
#include "editor/resizehandle.h"

#include <QPainter>

#include "platform/colourvalue.h"

ResizeHandle::ResizeHandle(qint32 colour, QWidget* parent) : TwipControl(parent), colour_(colour) {}

void ResizeHandle::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ColourValueToQColor(colour_));
}
