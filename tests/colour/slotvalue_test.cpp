/*
 * Checks SlotValueToColour: a decimal integer, whether given as an int or as text with surrounding
 * spaces, gives itself. A null or empty value, a word, trailing letters, a fraction and a number
 * too large for qint32 all give white, 16777215.
 */
#include <gtest/gtest.h>

#include "colour/slotvalue.h"

namespace {

struct SlotCase {
    QVariant stored;
    qint32 expected;
};

class SlotValueTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotValueTest, ReadsANumberAndAnythingElseAsWhite)
{
    EXPECT_EQ(SlotValueToColour(GetParam().stored), GetParam().expected)
        << GetParam().stored.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Values, SlotValueTest,
    ::testing::Values(SlotCase{QVariant(), 16777215}, SlotCase{QString(), 16777215},
                      SlotCase{"33023", 33023}, SlotCase{" 0 ", 0}, SlotCase{42, 42},
                      SlotCase{"blue", 16777215}, SlotCase{"12abc", 16777215},
                      SlotCase{"1.5", 16777215}, SlotCase{"99999999999", 16777215}));

} // namespace
