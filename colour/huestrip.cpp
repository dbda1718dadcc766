#include "colour/huestrip.h"

#include <QColor>

QImage HueStripPicture()
{
    QImage strip(19, 256, QImage::Format_RGB32);
    for (int y = 0; y < strip.height(); ++y) {
        // Hue falls from 360 at the top, so magenta comes right after red.
        const int hue = (360 - y * 360 / strip.height()) % 360;
        const QRgb rgb = QColor::fromHsv(hue, 255, 255).rgb();
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y, rgb);
    }
    return strip;
}
