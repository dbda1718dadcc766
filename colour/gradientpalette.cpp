#include "colour/gradientpalette.h"

#include <cmath>

#include "colour/colourbytes.h"
#include "colour/colourdepth.h"

QImage GradientPalettePicture(qint32 colour, int step)
{
    if (colour < 0)
        return {};
    const std::vector<quint8> c = ColourToBytes(colour, 3);
    QImage picture(256, 256, QImage::Format_RGB32);
    // Row y counts from the bottom. No channel value lies exactly halfway between two whole
    // numbers, so the rounding rule does not matter.
    const auto channel = [step](int x, int y, int full) {
        return ReduceChannel(int(std::lround(y / 65025.0 * x * full + 255 - x)), step);
    };
    for (int y = 0; y < 256; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(255 - y));
        for (int x = 0; x < 256; ++x)
            line[x] = qRgb(channel(x, y, c[0]), channel(x, y, c[1]), channel(x, y, c[2]));
    }
    return picture;
}
