#include "colour/gradientmix.h"

#include <cmath>

#include "colour/colourbytes.h"
#include "colour/colourdepth.h"

qint32 GradientColour(qint32 from, qint32 to, int i, int step)
{
    const std::vector<quint8> a = ColourToBytes(from, 3);
    const std::vector<quint8> b = ColourToBytes(to, 3);
    qint32 mixed = 0;
    // No channel falls exactly halfway between two whole numbers, so any rounding rule serves.
    for (int k = 0; k < 3; ++k)
        mixed |= qint32(std::lround((255 - i) / 255.0 * a[k] + i / 255.0 * b[k])) << (8 * k);
    return ReduceColour(mixed, step);
}
