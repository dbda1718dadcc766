/*
 * Checks the 256 × 256 picture GradientPalettePicture draws for a colour and a depth step. The
 * left column is white, the bottom row runs from white to black, and the top-right corner holds
 * the colour itself. Every pixel is reduced by the step, and a system colour value such as
 * 0x80000005 gives a null image.
 */
#include <gtest/gtest.h>

#include "colour/gradientpalette.h"

namespace {

// Pixel (x, y) with y counted from the bottom, as R, G, B.
std::array<int, 3> At(const QImage& picture, int x, int y)
{
    // Image rows count from the top, so row 255 − y is row y counted from the bottom.
    const QRgb pixel = picture.pixel(x, 255 - y);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

using Rgb = std::array<int, 3>;

TEST(GradientPalette, RunsFromWhiteToBlackAndFromWhiteToTheColour)
{
    const QImage picture = GradientPalettePicture(33023, 1); // R 255, G 128, B 0
    ASSERT_EQ(picture.size(), QSize(256, 256));
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(At(picture, 0, i), (Rgb{255, 255, 255})) << "left column, row " << i;
        EXPECT_EQ(At(picture, i, 0), (Rgb{255 - i, 255 - i, 255 - i})) << "bottom row, column " << i;
    }
    EXPECT_EQ(At(picture, 255, 255), (Rgb{255, 128, 0}));
    EXPECT_EQ(At(picture, 128, 255), (Rgb{255, 191, 127})); // G: 128 × 128 / 255 + 127 = 191.25
    EXPECT_EQ(At(picture, 255, 128), (Rgb{128, 64, 0}));    // G: 128 × 128 / 255 = 64.25
}

TEST(GradientPalette, ReducesEveryPixelByTheStep)
{
    const QImage picture = GradientPalettePicture(33023, 51);
    EXPECT_EQ(At(picture, 255, 255), (Rgb{255, 102, 0}));
    // On the bottom row, column 128 is 255 − 128 = 127 before reduction, and step 51 lowers it to
    // 102.
    EXPECT_EQ(At(picture, 128, 0), (Rgb{102, 102, 102}));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            for (const int channel : At(picture, x, y))
                ASSERT_EQ(channel % 51, 0) << x << ", " << y;
}

TEST(GradientPalette, ASystemColourHasNone)
{
    EXPECT_TRUE(GradientPalettePicture(qint32(0x80000005), 1).isNull());
}

} // namespace
