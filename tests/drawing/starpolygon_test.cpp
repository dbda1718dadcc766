/*
 * Tests StarPolygonPoints, which walks a closed outline of 2n+1 points given a centre, a first
 * tip, a number of tips and a tip angle in degrees. The expected points are derived independently
 * from geometry. Parametrised cases cover triangles and five-pointed stars with the tip in several
 * directions, including on an axis. Further tests pin a triangle's corners to its sides'
 * midpoints, expect no points for zero sides and a collapse onto the centre when tip and centre
 * coincide, and check pixels that DrawStar paints on a surface.
 */
#include <QPointF>
#include <cmath>
#include <gtest/gtest.h>

#include "drawing/starpolygon.h"
#include "platform/colourvalue.h"
#include "platform/surface.h"

namespace {

// This truncated π is accurate to about 4e-9, far inside the 0.05 tolerance of the comparisons
// below.
constexpr double kPi = 3.14159265;

// The walk's points by geometry rather than by the walk: tips at distance R from the centre,
// inner corners at R·sin(α/2)/sin(180°/n + α/2), every 180°/n counter-clockwise (y up)
// from the first tip.
std::vector<QPointF> expectedCorners(QPointF c, QPointF t, int n, double tipAngle)
{
    const double r = std::hypot(t.x() - c.x(), t.y() - c.y());
    const double step = kPi / n;
    const double half = tipAngle / 2 * kPi / 180;
    // For a triangle with a 60-degree tip angle, half is 30° and step is 60°, so inner = r * sin
    // 30° / sin 90° = r / 2: 300 for a tip 600 away.
    const double inner = r * std::sin(half) / std::sin(step + half);
    // The y difference is taken centre minus tip, because screen y grows downward, so θ is the
    // tip's angle counter-clockwise as seen on screen.
    const double theta = std::atan2(c.y() - t.y(), t.x() - c.x());
    std::vector<QPointF> points;
    // Even k are tips at r and odd k are inner corners; k = 2n returns to the first tip and closes
    // the outline.
    for (int k = 0; k <= 2 * n; ++k) {
        const double radius = k % 2 == 0 ? r : inner;
        const double a = theta + k * step;
        // Sine is subtracted for the same downward y.
        points.emplace_back(c.x() + radius * std::cos(a), c.y() - radius * std::sin(a));
    }
    return points;
}

struct StarCase {
    const char* what;
    QPointF centre;
    QPointF tip;
    int n;
    float angle;
};

class StarCorners : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarCorners, MatchTheGeometry)
{
    const StarCase& c = GetParam();
    const QList<QPointF> walk = StarPolygonPoints(float(c.centre.x()), float(c.centre.y()),
                                                  float(c.tip.x()), float(c.tip.y()), qint16(c.n), c.angle);
    const std::vector<QPointF> expected = expectedCorners(c.centre, c.tip, c.n, c.angle);
    // The point counts must match before the elementwise comparison indexes both lists.
    ASSERT_EQ(walk.size(), qsizetype(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(walk[k].x(), expected[k].x(), 0.05) << c.what << " point " << k;
        EXPECT_NEAR(walk[k].y(), expected[k].y(), 0.05) << c.what << " point " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TrianglesAndStars, StarCorners,
    ::testing::Values(StarCase{"triangle, tip right", {1500, 1500}, {2100, 1500}, 3, 60},
                      StarCase{"triangle, tip up", {1500, 1500}, {1500, 900}, 3, 60},
                      StarCase{"triangle, tip down", {1500, 1500}, {1500, 2000}, 3, 60},
                      StarCase{"triangle, tip up-left", {1500, 1500}, {1000, 1100}, 3, 60},
                      StarCase{"star, tip down-left", {1500, 1500}, {1100, 1900}, 5, 36},
                      StarCase{"star, tip up-right", {1500, 1500}, {1800, 1000}, 5, 36},
                      StarCase{"star, tip left on the axis", {1500, 1500}, {900, 1500}, 5, 36}));

TEST(StarPolygon, TriangleCornersAreTheSidesMidpoints)
{
    // Tip straight up at distance 600: the walk turns left first, through the sides' midpoints.
    const QList<QPointF> walk = StarPolygonPoints(1500, 1500, 1500, 900, 3, 60);
    // With the tip straight up at 600, the other tips lie 120° away on each side: 600 * sin 60° ≈
    // 519.6 sideways and 600 * cos 60° = 300 below the centre.
    const QPointF right(1500 + 600 * std::sin(kPi / 3), 1500 + 300);
    const QPointF left(1500 - 600 * std::sin(kPi / 3), 1500 + 300);
    const QPointF top(1500, 900);
    // The walk goes counter-clockwise on screen, so the left corner follows the top one, with the
    // midpoints in between.
    const QPointF corners[] = {top, (top + left) / 2, left, (left + right) / 2, right, (right + top) / 2, top};
    ASSERT_EQ(walk.size(), 7);
    for (int k = 0; k < 7; ++k) {
        EXPECT_NEAR(walk[k].x(), corners[k].x(), 0.05) << k;
        EXPECT_NEAR(walk[k].y(), corners[k].y(), 0.05) << k;
    }
}

TEST(StarPolygon, NoSidesDrawNothingAndAClickCollapsesOnThePoint)
{
    // With zero sides the walk is empty, whatever the centre and tip.
    EXPECT_TRUE(StarPolygonPoints(10, 10, 50, 50, 0, 36).isEmpty());
    // Centre and tip coincide, so r is 0 and every point lands on the centre.
    for (const QPointF& p : StarPolygonPoints(300, 450, 300, 450, 5, 36))
        EXPECT_EQ(p, QPointF(300, 450));
}

TEST(StarPolygon, DrawsTheOutlineInTheColour)
{
    Surface view(QSize(100, 100));
    view.setBackgroundColour(Qt::white);
    view.setPersistent(true);
    // The tips point up, up-left, down-left, down-right and up-right. Straight down is an inner
    // corner at 40 * sin 18° / sin 54° ≈ 15.3, at y ≈ 65. So (50, 90) lies outside the star, and
    // (50, 50) lies inside the unfilled outline.
    DrawStar(view, QPointF(50, 50), QPointF(50, 10), 5, 36, Qt::red); //, tip 40 pixels up
    const QImage& image = view.image();
    EXPECT_EQ(QColor(image.pixel(50, 10)), QColor(Qt::red)) << "the first tip";
    EXPECT_EQ(QColor(image.pixel(50, 50)), QColor(Qt::white)) << "the hollow middle";
    EXPECT_EQ(QColor(image.pixel(50, 90)), QColor(Qt::white)) << "below, between two tips";
}

} // namespace
