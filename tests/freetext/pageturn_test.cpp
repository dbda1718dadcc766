/*
 * Checks that TurnedPage moves one page by the step and stops at page 0 and at the last page.
 */
#include <gtest/gtest.h>

#include "freetext/pageturn.h"

namespace {

TEST(TurnedPage, StepsOnePageAndStopsAtTheFirstAndTheLast)
{
    EXPECT_EQ(TurnedPage(1, 1, 2), 2);
    EXPECT_EQ(TurnedPage(1, -1, 2), 0);
    EXPECT_EQ(TurnedPage(2, 1, 2), 2);
    EXPECT_EQ(TurnedPage(0, -1, 2), 0);
    EXPECT_EQ(TurnedPage(0, 1, 0), 0);
}

} // namespace
