#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "reader/pageflipview.h"
#include "tests/reader/readerfixture.h"

namespace {

// The view at its size in the reader window over a folder of test pages.
class PageFlip : public ::testing::Test {
protected:
    void open(int pages)
    {
        writeMovieFolder(folder(), pages);
        view.resize(575, 396);
        view.showBook(folder());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QString folder() const { return temp.file(QStringLiteral("dzs/")); }

    // A press on the page at `from`, moved in steps to `to` and let go there.
    void drag(QPointF from, QPointF to)
    {
        QTest::mousePress(&view, Qt::LeftButton, {}, from.toPoint());
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&view, (from + (to - from) * step / 8).toPoint());
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to.toPoint());
    }
    QPointF rightCorner() const { return {view.width() * 0.97, view.height() * 0.93}; }
    QPointF leftCorner() const { return {view.width() * 0.03, view.height() * 0.93}; }

    TempFolder temp;
    PageFlipView view;
};

TEST_F(PageFlip, KeysTurnPagesWithAnAnimationFromTheCoverToTheBackAndBack)
{
    open(6);
    EXPECT_EQ(view.pageCount(), 6);
    EXPECT_EQ(view.spread(), (Spread{-1, 0}));
    const struct {
        Qt::Key key;
        Spread after;
    } steps[] = {
        {Qt::Key_Right, {1, 2}},    {Qt::Key_PageDown, {3, 4}}, {Qt::Key_Down, {5, -1}},
        {Qt::Key_Right, {5, -1}},   {Qt::Key_Left, {3, 4}},     {Qt::Key_Home, {-1, 0}},
        {Qt::Key_PageUp, {-1, 0}},  {Qt::Key_End, {5, -1}},     {Qt::Key_PageUp, {3, 4}},
        {Qt::Key_Up, {1, 2}},
    };
    for (const auto& step : steps) {
        const Spread before = view.spread();
        QTest::keyClick(&view, step.key);
        const bool turns = !(step.after == before);
        EXPECT_EQ(view.isAnimating(), turns) << QTest::toString(step.key);
        EXPECT_EQ(view.spread(), before) << "the spread changes once the page is over";
        view.finishAnimation();
        EXPECT_FALSE(view.isAnimating());
        EXPECT_EQ(view.spread(), step.after) << QTest::toString(step.key);
    }
}

TEST_F(PageFlip, ShowsTheOpenSpreadsPagesOnTheirSides)
{
    open(5);
    EXPECT_EQ(pageAt(view, rightSpot(view)), 0);
    EXPECT_EQ(pageAt(view, leftSpot(view)), -1) << "nothing left of the cover";
    view.turnForward();
    view.finishAnimation();
    EXPECT_EQ(pageAt(view, leftSpot(view)), 1);
    EXPECT_EQ(pageAt(view, rightSpot(view)), 2);
    view.goToLast();
    view.finishAnimation();
    EXPECT_EQ(pageAt(view, leftSpot(view)), 3);
    EXPECT_EQ(pageAt(view, rightSpot(view)), 4);
}

TEST_F(PageFlip, DraggingTheRightCornerOverTheSpineTurnsForwardAndTheLeftOneTurnsBack)
{
    open(6);
    drag(rightCorner(), QPointF(view.width() * 0.2, view.height() * 0.85));
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{1, 2}));

    drag(leftCorner(), QPointF(view.width() * 0.8, view.height() * 0.85));
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{-1, 0}));
}

TEST_F(PageFlip, ASheetLetGoSoonFallsBackAndAClickTurnsIt)
{
    open(6);
    drag(rightCorner(), rightCorner() - QPointF(40, 10));
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{-1, 0})) << "let go near where it lay";

    QTest::mouseClick(&view, Qt::LeftButton, {}, rightSpot(view).toPoint());
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{1, 2})) << "a click on the right page";

    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(3, 3));
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{1, 2})) << "a click beside the book";
}

// Half-way over: what still lies flat shows the page being turned, its back shows the next
// left page, and where it has lifted the next right page shows.
TEST_F(PageFlip, MidTurnTheSheetShowsItsFrontItsBackAndThePageBeneath)
{
    open(6);
    const QPointF corner = rightCorner();
    const QPointF held(view.width() * 0.5, view.height() * 0.62);
    QTest::mousePress(&view, Qt::LeftButton, {}, corner.toPoint());
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(&view, (corner + (held - corner) * step / 6).toPoint());
    EXPECT_FALSE(view.isAnimating()) << "held by the pointer";
    EXPECT_EQ(pageAt(view, QPointF(view.width() * 0.55, view.height() * 0.2)), 0) << "flat part";
    EXPECT_EQ(pageAt(view, QPointF(view.width() * 0.9, view.height() * 0.9)), 2) << "beneath";
    EXPECT_EQ(pageAt(view, QPointF(view.width() * 0.65, view.height() * 0.8)), 1) << "the back";
    QTest::mouseRelease(&view, Qt::LeftButton, {}, held.toPoint());
}

TEST_F(PageFlip, TheWheelTurnsOnePagePerNotch)
{
    open(8);
    auto wheel = [&](int degreesTimesEight) {
        QWheelEvent event(rightSpot(view), view.mapToGlobal(rightSpot(view)), QPoint(),
                          QPoint(0, degreesTimesEight), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
        view.finishAnimation();
    };
    wheel(-120);
    EXPECT_EQ(view.spread(), (Spread{1, 2}));
    wheel(-60);
    EXPECT_EQ(view.spread(), (Spread{1, 2})) << "half a notch";
    wheel(-60);
    EXPECT_EQ(view.spread(), (Spread{3, 4}));
    wheel(120);
    EXPECT_EQ(view.spread(), (Spread{1, 2}));
}

TEST_F(PageFlip, AFolderWithoutAPageCountShowsNoPagesAndIgnoresKeys)
{
    temp.write(QStringLiteral("dzs/ye0.jpg"), pageJpeg(0));
    view.resize(575, 396);
    view.showBook(folder());
    EXPECT_EQ(view.pageCount(), 0);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view.spread(), Spread());
    EXPECT_EQ(pageAt(view, rightSpot(view)), -1);
}

// Pages are scaled for the screen's pixels: on a screen of twice the density a page of
// fine stripes keeps its stripes instead of blurring into grey.
TEST_F(PageFlip, PagesAreDrawnWithTheScreensOwnPixels)
{
    writeMovieFolder(folder(), 1);
    // As many pixels as a page takes at twice the density: 277 × 363 points at this size.
    QImage stripes(554, 726, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    ASSERT_TRUE(stripes.save(folder() + QStringLiteral("ye0.jpg"), "PNG"));
    view.resize(575, 396);
    view.showBook(folder());

    QImage shown(view.size() * 2, QImage::Format_RGB32);
    shown.setDevicePixelRatio(2);
    view.render(&shown);
    const int y = int(rightSpot(view).y() * 2);
    int sharpest = 0;
    for (int x = int(view.width() * 1.2); x < int(view.width() * 1.8); ++x)
        sharpest = std::max(sharpest, qAbs(qGray(shown.pixel(x, y)) - qGray(shown.pixel(x + 1, y))));
    EXPECT_GT(sharpest, 150) << "neighbouring device pixels keep the stripes apart";
}

} // namespace
