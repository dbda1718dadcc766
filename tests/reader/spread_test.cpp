/*
 * Checks how Spread maps a page count to spread indexes and each index to its left and right
 * pages, for books from empty to 20 pages.
 */
#include <gtest/gtest.h>

#include "reader/spread.h"
#include "tests/reader/readerfixture.h"

namespace {

// Page 0 alone on the right as the cover, then pairs; the last page alone on the left when
// its number is odd.
TEST(Spread, TheCoverStandsAloneThenPagesFacePairwise)
{
    const struct {
        int pages;
        std::vector<Spread> spreads;
    } books[] = {
        {0, {}},
        {1, {{-1, 0}}},
        {2, {{-1, 0}, {1, -1}}},
        {5, {{-1, 0}, {1, 2}, {3, 4}}},
        {6, {{-1, 0}, {1, 2}, {3, 4}, {5, -1}}},
        {20, {{-1, 0}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}, {19, -1}}},
    };
    // For each book, the test checks the spread count, each spread, and indexOf for every real
    // page in it. A side of -1 is empty and skipped. For example, 6 pages give 4 spreads, the last
    // {5, -1}.
    for (const auto& book : books) {
        ASSERT_EQ(Spread::count(book.pages), int(book.spreads.size())) << book.pages << " pages";
        for (int i = 0; i < Spread::count(book.pages); ++i) {
            EXPECT_EQ(Spread::at(i, book.pages), book.spreads[i]) << book.pages << " pages, spread " << i;
            for (int page : {Spread::at(i, book.pages).left, Spread::at(i, book.pages).right}) {
                if (page >= 0) {
                    EXPECT_EQ(Spread::indexOf(page), i) << "page " << page;
                }
            }
        }
        // An index past the end or below zero yields a default Spread.
        EXPECT_EQ(Spread::at(Spread::count(book.pages), book.pages), Spread()) << "past the end";
        EXPECT_EQ(Spread::at(-1, book.pages), Spread());
    }
}

} // namespace
