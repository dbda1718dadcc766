/*
 * Drives the page view's drawing tools with simulated mouse presses, moves and releases, and
 * checks pixels afterwards. A tool is chosen by pressing the tool button a number of times, and
 * these presses add up across calls. While the mouse is held, a shape shows only in the shown
 * image as a rubber band; on release it is drawn into the page's lasting image, except for the
 * freehand curve, which draws into the page as the pointer moves. The page colour is taken at
 * setup, so untouched pixels can be told from drawn ones.
 */
#include <QPushButton>
#include <QTest>

#include "colour/colourchoice.h"
#include "editor/pageeditorwindow.h"
#include "platform/colourvalue.h"
#include "tests/editor/editorfixture.h"
#include "widgets/picturebox.h"

namespace {

// The palette value used for drawing; red() compares drawn pixels with Qt::red.
constexpr qint32 kRed = 0x0000FF;

class ShapeDrawingTest : public EditorTest {
protected:
    void SetUp() override
    {
        openBook(1);
        colours.setPaletteColour(kRed);
        // The colour of page 0 before any drawing, which onPage compares against.
        page = pageColour(0);
    }
    // Tools are reached by presses counted from the current tool, not from the start: after tool
    // 4, four more presses reach tool 8. The cycle has nine tools and wraps back to the hollow
    // circle.
    void chooseTool(int tool)
    {
        for (int n = 0; n < tool; ++n)
            click("Command13");
    }
    // A drag in the page view's pixels, through every step to the end point.
    void drag(QPoint from, QList<QPoint> through, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&pageView(), button, {}, from);
        for (const QPoint& p : through)
            QTest::mouseMove(&pageView(), p);
        // With no moves the release happens at the press point, which makes a click, as the fill
        // tests use.
        QTest::mouseRelease(&pageView(), button, {}, through.isEmpty() ? from : through.last());
    }
    bool red(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)) == QColor(Qt::red); }
    bool red(int x, int y) { return red(pageView().surface().image(), x, y); }
    bool onPage(int x, int y) { return sameColour(QColor(pageView().surface().image().pixel(x, y)), page); }

    QColor page;
};

// The tenth press gives the hollow circle again: the cycle never returns to the first caption
// "画图".
TEST_F(ShapeDrawingTest, TheToolButtonStepsThroughTheNineTools)
{
    auto* button = form->findChild<QPushButton*>(QStringLiteral("Command13"));
    EXPECT_EQ(button->text(), "画图");
    const QStringList captions = {"空心圆", "实心圆", "矩形框", "矩形块", "三角",
                                  "五角星", "直线",   "曲线",   "填充",   "空心圆"};
    for (const QString& caption : captions) {
        click("Command13");
        EXPECT_EQ(button->text(), caption);
    }
}

struct ShapeCase {
    const char* what;
    int tool;
    QPoint to;
    std::vector<QPoint> drawn;  // red afterwards
    std::vector<QPoint> spared; // still the page
};

class CommittedShape : public ShapeDrawingTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CommittedShape, IsDrawnIntoThePersistentImageOnRelease)
{
    const ShapeCase& c = GetParam();
    chooseTool(c.tool);
    // The press point is the shape's anchor. For the circles, ending 30 pixels right at (130,150)
    // gives a radius of 30, so (100,120), (70,150) and (100,180) lie on the hollow circle.
    const QPoint from(100, 150);
    QTest::mousePress(&pageView(), Qt::LeftButton, {}, from);
    // The first move goes elsewhere, so the check at (60,60) after release shows that each rubber
    // band replaces the previous one instead of piling up.
    QTest::mouseMove(&pageView(), QPoint(60, 60));
    QTest::mouseMove(&pageView(), c.to);
    const QImage screen = pageView().surface().shownImage();
    // During the drag the first drawn point is red on screen but still page-coloured in the
    // lasting image.
    EXPECT_TRUE(onPage(c.drawn[0].x(), c.drawn[0].y())) << c.what << ": the rubber band is on screen only";
    EXPECT_TRUE(red(screen, c.drawn[0].x(), c.drawn[0].y())) << c.what << ": the rubber band shows";
    QTest::mouseRelease(&pageView(), Qt::LeftButton, {}, c.to);
    for (const QPoint& p : c.drawn)
        EXPECT_TRUE(red(p.x(), p.y())) << c.what << " at " << p.x() << "," << p.y();
    for (const QPoint& p : c.spared)
        EXPECT_TRUE(onPage(p.x(), p.y())) << c.what << " spares " << p.x() << "," << p.y();
    // A fill from (100,150) reaches (60,60) too, so that check would not tell anything.
    if (c.tool != 9) { // a fill covers the whole page anyway
        EXPECT_FALSE(red(60, 60)) << c.what << ": the first rubber band left nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, CommittedShape,
    ::testing::Values(
        ShapeCase{"hollow circle", 1, {130, 150}, {{130, 150}, {100, 120}, {70, 150}, {100, 180}}, {{100, 150}, {115, 150}, {135, 150}}},
        ShapeCase{"filled circle", 2, {130, 150}, {{130, 150}, {100, 150}, {115, 160}}, {{135, 150}, {100, 185}}},
        ShapeCase{"rectangle", 3, {130, 170}, {{100, 160}, {115, 150}, {130, 170}, {115, 170}}, {{115, 160}, {135, 160}}},
        ShapeCase{"block", 4, {130, 170}, {{115, 160}, {100, 150}, {130, 170}}, {{135, 160}, {115, 175}}},
        // Tip right at 30 pixels: the other tips at 120° and 240°, the sides' midpoints between.
        ShapeCase{"triangle", 5, {130, 150}, {{130, 150}, {85, 124}, {85, 176}, {85, 150}, {108, 137}}, {{100, 150}, {120, 150}}},
        // Tip up: inner corners at 0.382 of the radius between the tips.
        ShapeCase{"star", 6, {100, 110}, {{100, 110}, {138, 138}, {62, 138}, {76, 182}, {124, 182}}, {{100, 150}, {100, 115}}},
        ShapeCase{"line", 7, {130, 170}, {{115, 160}, {100, 150}, {130, 170}}, {{115, 150}, {131, 171}}},
        ShapeCase{"fill", 9, {200, 300}, {{200, 300}, {0, 0}, {264, 346}}, {}}));

TEST_F(ShapeDrawingTest, FreehandCurveFollowsThePointerStraightIntoThePage)
{
    chooseTool(8);
    // The drag runs right, down and then left. Points on those segments turn red, while (25,40),
    // which lies inside the path but not on it, stays untouched.
    drag({20, 20}, {{40, 20}, {40, 60}, {10, 60}});
    for (const QPoint p : {QPoint(30, 20), QPoint(40, 40), QPoint(25, 60)})
        EXPECT_TRUE(red(p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_FALSE(red(25, 40));
}

TEST_F(ShapeDrawingTest, RightButtonDrawsNothingButTheCurve)
{
    chooseTool(4);
    // With the right button the block tool shows no rubber band and draws nothing on release.
    drag({100, 150}, {{130, 170}}, Qt::RightButton);
    EXPECT_FALSE(red(pageView().surface().shownImage(), 115, 160)) << "no rubber band";
    EXPECT_TRUE(onPage(115, 160)) << "nothing on release";
    chooseTool(4); // 4 + 4 = tool 8, the curve
    drag({20, 20}, {{60, 20}}, Qt::RightButton);
    EXPECT_TRUE(red(40, 20)) << "the curve follows the right button";
}

TEST_F(ShapeDrawingTest, ChangingToolStopsTheCurveUntilTheNextPress)
{
    chooseTool(8);
    // The curve starts drawing with this press; the segment to (40,20) is in the page before the
    // tool changes.
    QTest::mousePress(&pageView(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&pageView(), QPoint(40, 20));
    click("Command13"); // the fill: PenDown is 0 until the next press
    // After the switch to the fill, this move draws nothing, because the curve has stopped until
    // the next press.
    QTest::mouseMove(&pageView(), QPoint(40, 60));
    EXPECT_TRUE(red(30, 20));
    EXPECT_FALSE(red(40, 40));
}

TEST_F(ShapeDrawingTest, WithoutAToolADragDrawsNothing)
{
    // No tool is chosen after setup, so the drag leaves both points as they were.
    drag({100, 150}, {{130, 170}});
    EXPECT_TRUE(onPage(100, 150));
    EXPECT_TRUE(onPage(115, 160));
}

TEST_F(ShapeDrawingTest, FillStopsAtANearlyEqualColour)
{
    const QColor original(pageView().surface().image().pixel(120, 160));
    // Flipping the lowest bit of blue gives a colour exactly one step away from the page's.
    const QColor near(original.red(), original.green(), original.blue() ^ 1);
    colours.setPaletteColour(QColorToColourValue(near));
    chooseTool(4);
    // The block covers (100,150) to (140,170) in the nearly equal colour; the fill below then
    // starts outside it.
    drag({100, 150}, {{140, 170}});
    colours.setPaletteColour(kRed);
    chooseTool(5); // 4 + 5 = tool 9, the fill
    drag({10, 10}, {});
    EXPECT_TRUE(red(10, 10));
    EXPECT_TRUE(red(200, 300));
    // The fill covers the page but leaves the block, so it treats a one-step difference as a
    // different colour. (99,150), just left of the block, is filled.
    EXPECT_EQ(QColor(pageView().surface().image().pixel(120, 160)), near);
    EXPECT_TRUE(red(99, 150));
}

TEST_F(ShapeDrawingTest, FillWithASystemPaletteColourUsesItsRealColour)
{
    // A system palette value is resolved to the light theme's colour for that system colour before
    // filling.
    colours.setPaletteColour(SystemColourValue(SystemColour::CaptionText));
    chooseTool(9);
    drag({10, 10}, {});
    EXPECT_EQ(QColor(pageView().surface().image().pixel(200, 300)), LightThemeColour(SystemColour::CaptionText));
}

} // namespace
