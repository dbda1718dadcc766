/*
 * Keeps a page turn inside the book's pages.
 */
#include "freetext/pageturn.h"

#include <algorithm>

int TurnedPage(int page, int step, int lastPage)
{
    // Page 5 turned by 1 with lastPage 5 stays 5; std::clamp requires lastPage to be at least 0.
    return std::clamp(page + step, 0, lastPage);
}
