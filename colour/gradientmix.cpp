#include "colour/gradientmix.h"

#include <cmath>

#include "colour/colorbytes.h"
#include "colour/colordepth.h"

qint32 GradientColor(qint32 from, qint32 to, int i, int step)
{
    const std::vector<quint8> a = ColorToBytes(from, 3);
    const std::vector<quint8> b = ColorToBytes(to, 3);
    qint32 mixed = 0;
    // No channel falls exactly halfway between two whole numbers, so any rounding rule serves.
    for (int k = 0; k < 3; ++k)
        mixed |= qint32(std::lround((255 - i) / 255.0 * a[k] + i / 255.0 * b[k])) << (8 * k);
    return ReduceColor(mixed, step);
}
