/*
 * With 4 pages, count gives 3 spreads: {-1, 0}, {1, 2} and {3, -1}; indexOf maps pages 1 and 2 to
 * spread 1.
 */
#include "reader/spread.h"

Spread Spread::at(int index, int pageCount)
{
    if (index < 0 || index >= count(pageCount))
        return {};
    if (index == 0)
        return {-1, 0};
    const int right = 2 * index;
    return {right - 1, right < pageCount ? right : -1};
}

int Spread::count(int pageCount)
{
    return pageCount > 0 ? pageCount / 2 + 1 : 0;
}

int Spread::indexOf(int page)
{
    return (page + 1) / 2;
}
