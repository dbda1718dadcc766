#pragma once

// Two facing pages of a book shown as spreads: page 0 alone on the right as the cover, then
// 1 | 2, 3 | 4, …; the last page stands alone on the left when its number is odd.
struct Spread {
    int left = -1;  // page number, -1 for none
    int right = -1;

    bool operator==(const Spread&) const = default;

    // Spread number index (0 … SpreadCount - 1) of a book with pageCount pages.
    static Spread at(int index, int pageCount);
    static int count(int pageCount);
    // The spread that shows page.
    static int indexOf(int page);
};
