/*
 * Checks EdgeLineCount, which turns the leaves on one side of the book and the leaves in the whole
 * book into a number of edge lines, against a table of cases.
 */
#include <gtest/gtest.h>

#include "reader/bookedges.h"

namespace {

// An empty side gives no lines, even in an empty book; one leaf gives one line; a full side gives
// 4 lines at 10 leaves and 6 at 40 or 2500.
TEST(EdgeLineCount, GrowsWithTheLeavesOnASideAndWithTheBook)
{
    const struct {
        int leaves;
        int allLeaves;
        int lines;
    } cases[] = {
        {0, 10, 0},    {0, 0, 0},     {1, 1, 1},     {1, 10, 1},    {5, 10, 2},   {10, 10, 4},
        {1, 2500, 1},  {1250, 2500, 3}, {2500, 2500, 6}, {40, 40, 6},   {3, 3, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EdgeLineCount(c.leaves, c.allLeaves), c.lines) << c.leaves << " of " << c.allLeaves;
}

} // namespace
