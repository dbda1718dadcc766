#include "reader/bookedges.h"

#include <algorithm>
#include <bit>
#include <cmath>

int EdgeLineCount(int leaves, int allLeaves)
{
    if (leaves <= 0 || allLeaves <= 0)
        return 0;
    // One line for a leaf or two, up to six for a book of a few dozen leaves or more.
    const int most = std::min(6, int(std::bit_width(unsigned(allLeaves))));
    return std::max(1, int(std::lround(double(most) * std::min(leaves, allLeaves) / allLeaves)));
}
