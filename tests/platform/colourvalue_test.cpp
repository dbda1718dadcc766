/*
 * Checks the conversion between the program's 32-bit colour numbers and QColor in both directions.
 * Non-negative values keep red in the low byte, green in the next and blue in the third. Values
 * with the top bit set pick an entry from a fixed table of named system colours, and the values
 * tried past that table come out black.
 */
#include <gtest/gtest.h>

#include "platform/colourvalue.h"

namespace {

struct ColourCase {
    qint32 value;
    QRgb rgb;
};

class ColourValueTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourValueTest, TurnsIntoTheColour)
{
    // The expected value ORs in a full alpha byte because QColor::rgb() reports an opaque alpha.
    // On failure the input is printed in hex.
    EXPECT_EQ(ColourValueToQColor(GetParam().value).rgb(), 0xFF000000u | GetParam().rgb)
        << std::hex << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ColourValueTest,
    ::testing::Values(ColourCase{255, 0xFF0000},                       // red
                      ColourCase{16711680, 0x0000FF},                  // blue
                      ColourCase{0x204080, 0x804020},                  // R 0x80, G 0x40, B 0x20
                      ColourCase{0, 0x000000},
                      ColourCase{qint32(0x80000005), 0xFFFFFF},        // window
                      ColourCase{qint32(0x80000007), 0x000000},        // menu text
                      ColourCase{qint32(0x80000009), 0x000000},        // caption text
                      ColourCase{qint32(0x8000000D), 0x3399FF},        // highlight
                      ColourCase{qint32(0x8000000F), 0xF0F0F0},        // button face
                      ColourCase{qint32(0x80000018), 0xFFFFE1},        // tooltip background
                      ColourCase{qint32(0x8000001E), 0xF0F0F0},        // menu bar, the last entry
                      ColourCase{qint32(0x8000001F), 0x000000},        // beyond the table
                      ColourCase{-1, 0x000000}));                      // beyond the table

TEST(ColourValue, QColorGivesTheRgbForm)
{
    // Worked example: red 255 and green 128 give 0xFF | 0x80 << 8 = 0x80FF, which is 33023.
    EXPECT_EQ(QColorToColourValue(QColor(255, 128, 0)), 33023);
    EXPECT_EQ(QColorToColourValue(QColor(0, 0, 255)), 16711680);
    EXPECT_EQ(QColorToColourValue(ColourValueToQColor(0x123456)), 0x123456);
}

} // namespace
