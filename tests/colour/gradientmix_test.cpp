/*
 * Checks GradientColour, which mixes two colours channel by channel at position i from 0 (all
 * from) to 255 (all to) and then reduces the result by a depth step.
 */
#include <gtest/gtest.h>

#include "colour/gradientmix.h"

namespace {

struct Mix {
    qint32 from;
    qint32 to;
    int i;
    int step;
    qint32 expected;
};

class GradientMixTest : public ::testing::TestWithParam<Mix> {};

TEST_P(GradientMixTest, ChannelsMixByTheirShareAndReduce)
{
    const Mix& m = GetParam();
    EXPECT_EQ(GradientColour(m.from, m.to, m.i, m.step), m.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GradientMixTest,
                         ::testing::Values(Mix{0xFFFFFF, 0, 0, 1, 0xFFFFFF},
                                           Mix{0xFFFFFF, 0, 255, 1, 0},
                                           Mix{0, 0xFF, 128, 1, 128},
                                           Mix{0, 0xFF, 128, 51, 102},
                                           Mix{0, 0xFF, 128, 8, 128},
                                           // Each channel on its own: R falls as B rises.
                                           Mix{0x0000FF, 0xFF0000, 51, 1, 0x3300CC},
                                           Mix{0x0000FF, 0xFF0000, 100, 1, 0x64009B}));

} // namespace
