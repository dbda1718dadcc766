/*
 * HelpFont fixes the sans face at a pixel size. PaintHelpSign strokes a ring scaled to its circle
 * and centres a bold question mark at 72% of its height. It leaves the painter's pen, brush and
 * font set.
 */
#include "platform/helpsign.h"

#include <QPainter>
#include <algorithm>

QFont HelpFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void PaintHelpSign(QPainter& painter, const QRectF& circle, const QColor& colour)
{
    painter.setPen(QPen(colour, std::max(1.0, circle.width() / 10)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    painter.setFont(HelpFont(int(circle.height() * 0.72), true));
    painter.drawText(circle, Qt::AlignCenter, QStringLiteral("?"));
}
