/*
 * Checks PageCurl, the geometry of a page turned by its top or bottom corner about a spine at x =
 * 0, on a 200 by 300 page. A corner is set from a pointer, limited to where the sheet held at the
 * spine can reach. The page then splits into flat, folded and uncovered polygons, with a fold line
 * and a transform placing the turned back. The tests check these by polygon areas and point
 * distances, and check that progress rises to 1 as the corner crosses to the other side.
 */
#include <QPolygonF>
#include <gtest/gtest.h>

#include "reader/pagecurl.h"

namespace {

constexpr qreal W = 200;
constexpr qreal H = 300;
// Tolerance for areas and coordinates, which come out of floating-point geometry.
constexpr qreal kClose = 1e-6;

// Shoelace formula: the last vertex wraps to the first, and the absolute value makes the winding
// direction irrelevant; for the square (0,0),(2,0),(2,2),(0,2) the terms are 0, 4, 4 and 0, so the
// area is 8 / 2 = 4.
qreal area(const QPolygonF& polygon)
{
    qreal twice = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

qreal distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

void expectNear(QPointF actual, QPointF expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << what;
}

// One pull of a corner; reachable says whether the corner must land exactly on the pointer.
struct Pull {
    PageCurl::Corner corner;
    QPointF pointer;
    bool reachable;  // the sheet lets the corner go right there
};

// Pointers on both corners: within reach, beyond the spine, far off the page, above or below
// the edge the corner lies on, exactly at the turned place.
const Pull kPulls[] = {
    {PageCurl::Corner::Bottom, {150, 280}, true},
    {PageCurl::Corner::Bottom, {60, 200}, true},
    {PageCurl::Corner::Bottom, {-80, 250}, true},
    {PageCurl::Corner::Bottom, {-W, H}, true},
    {PageCurl::Corner::Bottom, {-400, 100}, false},
    {PageCurl::Corner::Bottom, {100, -500}, false},
    {PageCurl::Corner::Bottom, {120, 360}, false},
    {PageCurl::Corner::Top, {150, 20}, true},
    {PageCurl::Corner::Top, {-50, 90}, true},
    {PageCurl::Corner::Top, {300, 900}, false},
    {PageCurl::Corner::Top, {50, -40}, false},
};

TEST(PageCurl, AFlatSheetCoversItsPageAndNothingIsTurned)
{
    for (PageCurl::Corner corner : {PageCurl::Corner::Top, PageCurl::Corner::Bottom}) {
        const PageCurl curl(QSizeF(W, H), corner);
        EXPECT_FALSE(curl.isFolded());
        EXPECT_EQ(curl.progress(), 0);
        // Unfolded, the flat part is the whole 200 by 300 page, area 60000.
        EXPECT_NEAR(area(curl.flatPart()), W * H, kClose);
        EXPECT_TRUE(curl.foldedPart().isEmpty());
        EXPECT_TRUE(curl.uncoveredPart().isEmpty());
        EXPECT_TRUE(curl.fold().isNull());
    }
}

TEST(PageCurl, TheCornerFollowsThePointerAsFarAsTheSheetHeldAtTheSpineReaches)
{
    // About 360.6 here; a bottom corner at (-400, 100) lies √(400² + 200²) ≈ 447 from the spine's
    // bottom end, more than the 200 of the edge, so it cannot follow.
    const qreal diagonal = std::hypot(W, H);
    for (const Pull& pull : kPulls) {
        PageCurl curl(QSizeF(W, H), pull.corner);
        curl.setCorner(pull.pointer);
        const QPointF c = curl.corner();
        const bool bottom = pull.corner == PageCurl::Corner::Bottom;
        const QPointF nearEnd(0, bottom ? H : 0);
        const QPointF farEnd(0, bottom ? 0 : H);
        SCOPED_TRACE(testing::Message() << "pointer " << pull.pointer.x() << "," << pull.pointer.y());
        if (pull.reachable)
            expectNear(c, pull.pointer, "followed exactly");
        EXPECT_LE(distance(c, nearEnd), W + kClose) << "the edge along the corner cannot stretch";
        EXPECT_LE(distance(c, farEnd), diagonal + kClose) << "nor the diagonal";
        EXPECT_TRUE(bottom ? c.y() <= H + kClose : c.y() >= -kClose) << "the corner stays on its side";
    }
}

TEST(PageCurl, FoldingMovesPaperWithoutLosingAnyAndTheGrabbedCornerArrivesAtThePointer)
{
    for (const Pull& pull : kPulls) {
        PageCurl curl(QSizeF(W, H), pull.corner);
        curl.setCorner(pull.pointer);
        SCOPED_TRACE(testing::Message() << "pointer " << pull.pointer.x() << "," << pull.pointer.y());
        ASSERT_TRUE(curl.isFolded());
        // Folding only moves paper, so the flat and folded parts together keep the page's area.
        EXPECT_NEAR(area(curl.flatPart()) + area(curl.foldedPart()), W * H, 1e-6);
        // The folded part is the lifted region laid over, so it uncovers just as much as it
        // covers.
        EXPECT_NEAR(area(curl.uncoveredPart()), area(curl.foldedPart()), 1e-6);
        // The page on the back, where it lies once turned, has the grabbed corner at
        // turnedCorner(); folded, that corner is where the pointer put it.
        expectNear(curl.backTransform().map(curl.turnedCorner()), curl.corner(), "corner");
        // The fold is the line halfway between where the corner lay and where it is.
        const QLineF fold = curl.fold();
        ASSERT_FALSE(fold.isNull());
        for (QPointF end : {fold.p1(), fold.p2()}) {
            // Each fold end is as far from the resting corner as from the moved one, so the fold
            // lies on their perpendicular bisector.
            EXPECT_NEAR(distance(end, curl.restingCorner()), distance(end, curl.corner()), 1e-6);
            expectNear(curl.backTransform().map(QPointF(-end.x(), end.y())), end, "the fold stays put");
        }
    }
}

TEST(PageCurl, TurnedAllTheWayTheSheetLiesOnTheOtherSideAndProgressRisesOnTheWay)
{
    PageCurl curl(QSizeF(W, H), PageCurl::Corner::Bottom);
    qreal before = 0;
    for (int step = 1; step <= 10; ++step) {
        // The pointer slides left along the bottom edge from x = 160 at step 1 to x = -200 at step
        // 10, where the sheet lies fully across the spine.
        curl.setCorner(QPointF(W - 2 * W * step / 10, H));
        EXPECT_GT(curl.progress(), before) << step;
        before = curl.progress();
    }
    EXPECT_EQ(curl.progress(), 1);
    EXPECT_NEAR(area(curl.flatPart()), 0, kClose);
    // Turned all the way, the sheet is the page mirrored across the spine: x from -200 to 0, y
    // from 0 to 300.
    const QRectF over = curl.foldedPart().boundingRect();
    EXPECT_NEAR(over.left(), -W, kClose);
    EXPECT_NEAR(over.right(), 0, kClose);
    EXPECT_NEAR(over.top(), 0, kClose);
    EXPECT_NEAR(over.bottom(), H, kClose);
    EXPECT_NEAR(area(curl.foldedPart()), W * H, kClose);
}

} // namespace
