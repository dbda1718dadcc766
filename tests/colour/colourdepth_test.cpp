/*
 * Checks the depth reduction that snaps colour channels to a grid, first one channel at a time
 * over every value 0–255, then on packed colours whose low three bytes hold R, G and B. Also
 * checks how ColourToBytes splits a colour into bytes, lowest first.
 */
#include <gtest/gtest.h>

#include "colour/colourbytes.h"
#include "colour/colourdepth.h"

namespace {

// One depth step, paired with the channel value from which the test expects 255 instead of the
// channel rounded down to a multiple of the step.
struct Grid {
    int step;
    int firstToWhite; // the lowest channel that goes up to 255
};

class ReduceChannelTest : public ::testing::TestWithParam<Grid> {};

// Below firstToWhite a channel goes down to a multiple of the step.
TEST_P(ReduceChannelTest, PutsEveryChannelOnTheGrid)
{
    const auto [step, firstToWhite] = GetParam();
    for (int channel = 0; channel <= 255; ++channel)
        ASSERT_EQ(ReduceChannel(channel, step),
                  channel >= firstToWhite ? 255 : channel - channel % step)
            << "step " << step << ", channel " << channel;
}

// With step 51, 254 and 255 go to 255 while 253 falls to 204 (253 − 253 % 51). With steps 1 and 8,
// only 255 itself is raised.
INSTANTIATE_TEST_SUITE_P(Steps, ReduceChannelTest,
                         ::testing::Values(Grid{1, 255}, Grid{8, 255}, Grid{51, 254}));

struct ReduceCase {
    qint32 colour;
    int step;
    qint32 expected;
};

class ReduceColourTest : public ::testing::TestWithParam<ReduceCase> {};

TEST_P(ReduceColourTest, ReducesEachChannel)
{
    EXPECT_EQ(ReduceColour(GetParam().colour, GetParam().step), GetParam().expected);
}

// R sits in the low byte, G in the next and B in the third, so 33023 is 0x0080FF, and step 51
// lowers G 128 to 128 − 26 = 102.
INSTANTIATE_TEST_SUITE_P(
    Colours, ReduceColourTest,
    ::testing::Values(ReduceCase{33023, 51, 255 + 102 * 256},  // R 255, G 128, B 0
                      ReduceCase{33023, 8, 33023},
                      ReduceCase{0xFEF8F7, 8, 0xF8F8F0},       // 247 → 240, 248 → 248, 254 → 248
                      ReduceCase{0xFEFDCC, 51, 0xFFCCCC},      // 204 stays, 253 → 204, 254 → 255
                      ReduceCase{0x7F123456, 1, 0x123456},     // the top byte is dropped
                      ReduceCase{0xFFFFFF, 51, 0xFFFFFF}));

TEST(ColourToBytes, GivesTheLowBytesLowestFirst)
{
    EXPECT_EQ(ColourToBytes(0x123456, 3), (std::vector<quint8>{0x56, 0x34, 0x12}));
    EXPECT_EQ(ColourToBytes(0x7F123456, 3), (std::vector<quint8>{0x56, 0x34, 0x12}));
    // Asking for five bytes exposes the top byte 0x7F and pads the fifth with zero.
    EXPECT_EQ(ColourToBytes(0x7F123456, 5), (std::vector<quint8>{0x56, 0x34, 0x12, 0x7F, 0}));
    // 16711680 is 0xFF0000, pure blue, so its single lowest byte, the red one, is 0.
    EXPECT_EQ(ColourToBytes(16711680, 1), (std::vector<quint8>{0}));
}

} // namespace
