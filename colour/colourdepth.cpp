/*
 * Reduces colours to the coarser grid of a picker depth, one channel at a time.
 */
#include "colour/colourdepth.h"

#include "colour/colourbytes.h"

int ReduceChannel(int channel, int step)
{
    const int lifted = channel > 255 - step ? channel + 1 : channel;
    const int reduced = lifted / step * step;
    // With step 8, 255 lifts to 256, which is on the grid, and returns to 255.
    return reduced > 255 ? reduced - 1 : reduced;
}

qint32 ReduceColour(qint32 value, int step)
{
    const std::vector<quint8> rgb = ColourToBytes(value, 3);
    return ReduceChannel(rgb[0], step) + 256 * ReduceChannel(rgb[1], step)
           + 65536 * ReduceChannel(rgb[2], step);
}
