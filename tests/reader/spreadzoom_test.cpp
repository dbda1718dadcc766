/*
 * Tests SpreadZoom, which turns a zoom factor and pan over a view of set size into a transform. It
 * keeps the zoom point fixed and clamps both factor and pan.
 */
#include <gtest/gtest.h>

#include "reader/spreadzoom.h"

namespace {

TEST(SpreadZoom, ZoomsAboutThePointGivenAndKeepsItWhereItWas)
{
    SpreadZoom zoom;
    zoom.setViewSize(QSizeF(400, 300));
    const QPointF at(100, 200);
    // The scene point under 100,200 before zooming must still map to 100,200 afterwards. Factors
    // multiply, so 2 and then 1.5 give 3.
    const QPointF under = zoom.transform().inverted().map(at);
    zoom.zoomBy(2, at);
    EXPECT_TRUE(zoom.isZoomed());
    EXPECT_EQ(zoom.transform().map(under), at);
    zoom.zoomBy(1.5, QPointF(300, 50));
    EXPECT_DOUBLE_EQ(zoom.factor(), 3);
}

TEST(SpreadZoom, StaysBetweenTheWholePictureAndItsMostAndAlwaysCoversTheView)
{
    SpreadZoom zoom;
    zoom.setViewSize(QSizeF(400, 300));
    // A factor below 1 clamps back to the whole picture, with no pan.
    zoom.zoomBy(0.5, QPointF(200, 150));
    EXPECT_FALSE(zoom.isZoomed());
    EXPECT_EQ(zoom.pan(), QPointF());
    zoom.zoomBy(100, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(zoom.factor(), SpreadZoom::kMost);
    zoom.fit();
    zoom.zoomBy(2, QPointF(0, 0));
    // At factor 2 the 400 by 300 view is drawn 800 by 600, so pan is held between 0,0 and
    // -400,-300.
    zoom.panBy(QPointF(50, 50));
    EXPECT_EQ(zoom.pan(), QPointF(0, 0)) << "no desk beyond the top left corner";
    zoom.panBy(QPointF(-1000, -1000));
    EXPECT_EQ(zoom.pan(), QPointF(-400, -300)) << "nor beyond the bottom right one";
    const QRectF shown = zoom.transform().mapRect(QRectF(0, 0, 400, 300));
    EXPECT_TRUE(shown.contains(QRectF(0, 0, 400, 300)));
    zoom.fit();
    EXPECT_EQ(zoom.transform(), QTransform());
}

} // namespace
