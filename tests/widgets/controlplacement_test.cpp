/*
 * Checks the conversions between twips and pixels at 15 twips a pixel: layout sizes drop the
 * fraction, rectangles round each edge on its own, points keep their fraction both ways, and a
 * surface draws a converted point on the expected pixel.
 */
#include <gtest/gtest.h>

#include "platform/surface.h"
#include "widgets/controlplacement.h"

namespace {

TEST(ControlPlacement, LayoutTwipsDropTheFractionOfAPixel)
{
    // 29 / 15 is 1.93, cut to 1; 30 / 15 is exactly 2.
    EXPECT_EQ(TwipsToPixels(29), 1);
    EXPECT_EQ(TwipsToPixels(30), 2);
    // 4000 / 15 is 266.67 and 5230 / 15 is 348.67, both cut down.
    EXPECT_EQ(TwipsRect(240, 360, 4000, 5230), QRect(16, 24, 266, 348));
}

struct RectCase {
    const char* what;
    QRectF twips;
    QRect pixels;
};

class TwipsToPixelRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(TwipsToPixelRectTest, RoundsEachEdge)
{
    EXPECT_EQ(TwipsToPixelRect(GetParam().twips), GetParam().pixels) << GetParam().what;
}

// Width and height are the rounded right and bottom edges minus the rounded left and top: for {8,
// 8, 15, 15}, left 8 / 15 = 0.53 rounds to 1 and right 23 / 15 = 1.53 rounds to 2, so the width is
// 1. For {22, 0, 15, 15} the left edge 1.47 rounds to 1, meeting the right edge of {0, 0, 22, 15}.
INSTANTIATE_TEST_SUITE_P(
    Rects, TwipsToPixelRectTest,
    ::testing::Values(RectCase{"whole pixels", {1500, 1200, 1215, 855}, {100, 80, 81, 57}},
                      RectCase{"edges below a half round down", {7, 7, 15, 15}, {0, 0, 1, 1}},
                      RectCase{"edges past a half round up", {8, 8, 15, 15}, {1, 1, 1, 1}},
                      RectCase{"the right edge rounds on its own", {0, 0, 22, 15}, {0, 0, 1, 1}},
                      RectCase{"a neighbour starts where it ends", {22, 0, 15, 15}, {1, 0, 1, 1}}));

TEST(ControlPlacement, PositionsKeepTheirFractionBothWays)
{
    EXPECT_EQ(TwipsToPixelPoint(QPointF(150, 45)), QPointF(10, 3));
    EXPECT_EQ(TwipsToPixelPoint(QPointF(160, 0)), QPointF(160.0 / 15, 0));
    EXPECT_EQ(PixelsToTwipsPoint(QPointF(10, 3.5)), QPointF(150, 52.5));
    EXPECT_EQ(TwipsToPixelLength(900), 60);
}

// A place in twips lands on the pixel a surface draws it at.
TEST(ControlPlacement, ASurfaceDrawsTwipPositionsOnTheirPixels)
{
    Surface surface(QSize(14, 14));
    surface.setBackgroundColour(Qt::white);
    surface.setPersistent(true);
    // 150 twips is 10 pixels, so the line runs along row 10 from x 0 to x 10; pixel 11 and row 11
    // stay white, and the text position is expected at the line's end.
    surface.drawLine(TwipsToPixelPoint(QPointF(0, 150)), TwipsToPixelPoint(QPointF(150, 150)), Qt::red);
    EXPECT_EQ(surface.image().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(surface.image().pixelColor(11, 10), QColor(Qt::white));
    EXPECT_EQ(surface.image().pixelColor(10, 11), QColor(Qt::white));
    EXPECT_EQ(PixelsToTwipsPoint(surface.textPosition()), QPointF(150, 150));
}

} // namespace
