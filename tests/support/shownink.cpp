/*
 * Finds the bounding box of dark pixels, either in an image or in a grab of a widget. For a
 * widget, the area is scaled into the grab's device pixels and the box found there is scaled back.
 */
#include "tests/support/shownink.h"

#include <QWidget>
#include <algorithm>

QRect DarkInkIn(const QImage& picture, QRect area)
{
    QRect ink;
    area &= picture.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // A pixel counts as ink only when its brightest channel is below 140.
            if (std::max({c.red(), c.green(), c.blue()}) < 140)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QRect DarkInkShown(QWidget& widget, QRect area)
{
    const QImage shown = widget.grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    // At scale 2, an area at (5,5) sized 10×10 is read as the grab's area at (10,10) sized 20×20.
    const QRect ink = DarkInkIn(shown, QRect(area.topLeft() * scale, area.size() * scale));
    if (ink.isEmpty())
        return ink;
    // Device pixels back to the widget's: the first and the last one each covers.
    return QRect(QPoint(int(ink.left() / scale), int(ink.top() / scale)),
                 QPoint(int(ink.right() / scale), int(ink.bottom() / scale)));
}
