/*
 * Checks PageSpans, which writes runs of consecutive pages as first-last joined by the given
 * separator, and an empty list as an empty string.
 */
#include <gtest/gtest.h>

#include "tests/support/qtprinters.h"
#include "typeset/pagespans.h"

namespace {

TEST(PageSpans, WritesRunsOfConsecutivePagesAsFirstAndLast)
{
    const struct {
        QList<int> pages;
        QString written;
    } cases[] = {
        {{}, QString()},
        {{2}, QStringLiteral("2")},
        {{2, 3}, QStringLiteral("2-3")},
        {{2, 3, 4, 7}, QStringLiteral("2-4、7")},
        {{2, 4, 5, 9, 10, 11}, QStringLiteral("2、4-5、9-11")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageSpans(c.pages, QStringLiteral("、")), c.written);
}

} // namespace
