#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "reader/pageflipview.h"
#include "tests/reader/readerfixture.h"
#include "tests/support/eventually.h"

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
    void wheel(int eighths, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(rightSpot(view), view.mapToGlobal(rightSpot(view)), QPoint(), QPoint(0, eighths),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
        view.finishAnimation();
    }
    void turnForward()
    {
        view.turnForward();
        view.finishAnimation();
    }
    // The view drawn on a screen of twice the density.
    QImage renderedTwice()
    {
        QImage shown(view.size() * 2, QImage::Format_RGB32);
        shown.setDevicePixelRatio(2);
        view.render(&shown);
        return shown;
    }
    // The most the grey changes within four neighbouring device pixels along row y, across
    // the right page: stripes kept apart change fully, stripes blurred into grey hardly.
    static int sharpestStep(const QImage& shown, int y)
    {
        int sharpest = 0;
        for (int x = int(shown.width() * 0.6); x < int(shown.width() * 0.9); ++x) {
            int darkest = 255;
            int lightest = 0;
            for (int dx = 0; dx < 4; ++dx) {
                darkest = std::min(darkest, qGray(shown.pixel(x + dx, y)));
                lightest = std::max(lightest, qGray(shown.pixel(x + dx, y)));
            }
            sharpest = std::max(sharpest, lightest - darkest);
        }
        return sharpest;
    }
    // A page of black and white stripes a pixel wide, width pixels across.
    void writeStripedCover(int width)
    {
        writeMovieFolder(folder(), 2);
        QImage stripes(width, width * 347 / 265, QImage::Format_RGB32);
        for (int x = 0; x < stripes.width(); ++x) {
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
        ASSERT_TRUE(stripes.save(folder() + QStringLiteral("ye0.jpg"), "PNG"));
    }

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
    // As many pixels as a page takes at twice the density: 270 × 354 points at this size.
    writeStripedCover(540);
    view.resize(575, 396);
    view.showBook(folder());
    EXPECT_GT(sharpestStep(renderedTwice(), int(rightSpot(view).y() * 2)), 150)
        << "neighbouring device pixels keep the stripes apart";
}

TEST_F(PageFlip, ZoomsByCtrlWheelKeysAndDoubleClickAndPansWithoutTurning)
{
    open(6);
    turnForward();
    wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view.zoom().factor(), 1.25);
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(view.zoom().factor(), 1.25 * 1.25);
    QTest::keyClick(&view, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(view.zoom().factor(), 1.25);
    wheel(-120, Qt::ControlModifier);
    EXPECT_FALSE(view.zoom().isZoomed()) << "out again to the whole spread";
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(&view, Qt::Key_Plus);
    ASSERT_TRUE(view.zoom().isZoomed());

    // Zoomed, nothing turns: keys, a click, a drag, the wheel.
    const QPointF pan = view.zoom().pan();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(&view, key);
    QTest::mouseClick(&view, Qt::LeftButton, {}, rightSpot(view).toPoint());
    wheel(-120);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view.spread(), (Spread{1, 2}));
    EXPECT_NE(view.zoom().pan(), pan) << "the arrows and the wheel move the pages";
    const QPointF before = view.zoom().pan();
    drag(rightSpot(view), rightSpot(view) + QPointF(-30, -20));
    EXPECT_EQ(view.zoom().pan(), before + QPointF(-30, -20)) << "dragging pans";
    EXPECT_EQ(view.spread(), (Spread{1, 2}));

    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.zoom().isZoomed());
    QTest::mouseDClick(&view, Qt::LeftButton, {}, rightSpot(view).toPoint());
    view.finishAnimation();
    EXPECT_DOUBLE_EQ(view.zoom().factor(), 2.5);
    EXPECT_EQ(view.spread(), (Spread{1, 2})) << "a double click zooms where it is, without turning";
    QTest::mouseDClick(&view, Qt::LeftButton, {}, rightSpot(view).toPoint());
    EXPECT_FALSE(view.zoom().isZoomed());
    QTest::keyClick(&view, Qt::Key_Right);
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{3, 4})) << "turning again once out";
}

// A page of four times the pixels of its place: zoomed in on a screen of twice the density,
// its one-pixel stripes are drawn apart, not blurred from a copy made for the whole spread.
TEST_F(PageFlip, AZoomedPageIsDrawnFromItsOwnPixels)
{
    writeStripedCover(1080);
    view.resize(575, 396);
    view.showBook(folder());
    const int y = int(rightSpot(view).y() * 2);
    EXPECT_LT(sharpestStep(renderedTwice(), y), 100) << "too fine to tell apart when whole";
    for (int step = 0; step < 6; ++step)
        view.zoomIn();
    EXPECT_GT(sharpestStep(renderedTwice(), y), 150);
}

TEST_F(PageFlip, RightToLeftTheSpreadsAreMirroredAndPagesTurnFromLeftToRight)
{
    open(6);
    view.setRightToLeft(true);
    EXPECT_EQ(pageAt(view, leftSpot(view)), 0) << "the cover lies on the left";
    EXPECT_EQ(pageAt(view, rightSpot(view)), -1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, rightSpot(view).toPoint());
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{-1, 0})) << "nothing to turn on the right";

    // Half-way over the cover, taken by its corner on the left.
    const QPointF corner = leftCorner();
    const QPointF held(view.width() * 0.5, view.height() * 0.62);
    QTest::mousePress(&view, Qt::LeftButton, {}, corner.toPoint());
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(&view, (corner + (held - corner) * step / 6).toPoint());
    EXPECT_EQ(pageAt(view, QPointF(view.width() * 0.45, view.height() * 0.2)), 0) << "flat part";
    EXPECT_EQ(pageAt(view, QPointF(view.width() * 0.1, view.height() * 0.9)), 2) << "beneath";
    EXPECT_EQ(pageAt(view, QPointF(view.width() * 0.35, view.height() * 0.8)), 1) << "the back";
    QTest::mouseRelease(&view, Qt::LeftButton, {}, held.toPoint());
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{1, 2}));
    EXPECT_EQ(pageAt(view, rightSpot(view)), 1) << "the lower page on the right";
    EXPECT_EQ(pageAt(view, leftSpot(view)), 2);

    QTest::keyClick(&view, Qt::Key_Left);
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{3, 4})) << "the left arrow goes on";
    QTest::keyClick(&view, Qt::Key_Right);
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{1, 2}));
    QTest::mouseClick(&view, Qt::LeftButton, {}, leftSpot(view).toPoint());
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{3, 4})) << "a click on the left page goes on";
}

// The pictures are not mirrored with the book: a page dark on its left half stays so.
TEST_F(PageFlip, RightToLeftPagesStillReadTheRightWayRound)
{
    writeMovieFolder(folder(), 2);
    QImage halves(265, 347, QImage::Format_RGB32);
    halves.fill(Qt::white);
    QPainter(&halves).fillRect(0, 0, 132, 347, Qt::black);
    ASSERT_TRUE(halves.save(folder() + QStringLiteral("ye0.jpg"), "PNG"));
    view.resize(575, 396);
    view.showBook(folder());
    view.setRightToLeft(true);
    const QRectF cover = view.bookArea().adjusted(0, 0, -view.bookArea().width() / 2, 0);
    const QImage shown = view.grab().toImage();
    const int y = int(cover.center().y());
    EXPECT_LT(qGray(shown.pixel(int(cover.left() + cover.width() * 0.25), y)), 60);
    EXPECT_GT(qGray(shown.pixel(int(cover.left() + cover.width() * 0.75), y)), 200);
}

TEST_F(PageFlip, TypingAPageNumberAndEnterGoesThere)
{
    open(12);
    for (Qt::Key key : {Qt::Key_1, Qt::Key_0, Qt::Key_Return})
        QTest::keyClick(&view, key);
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{9, 10}));
    for (Qt::Key key : {Qt::Key_4, Qt::Key_7, Qt::Key_Backspace, Qt::Key_Enter})
        QTest::keyClick(&view, key);
    view.finishAnimation();
    EXPECT_EQ(view.spread(), (Spread{3, 4})) << "Backspace takes the last digit back";
}

// Keys held down repeat faster than a page turns: the spreads follow at once, and the pages
// that are not decoded yet show blank rather than hold the keys up.
TEST_F(PageFlip, AKeyHeldDownRacesThroughTheSpreadsWithoutTurning)
{
    open(40);
    for (int repeat = 0; repeat < 5; ++repeat) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&view, &press);
        EXPECT_FALSE(view.isAnimating());
    }
    EXPECT_EQ(view.spread(), (Spread{9, 10}));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&view, &release);
    ASSERT_EVENTUALLY_EQ(pageAt(view, leftSpot(view)), 9);
    EXPECT_EQ(pageAt(view, rightSpot(view)), 0) << "page 10";
}

// The leaves of the book lie under the open pages as edges beside them: all on the right
// at the cover, all on the left at the end.
TEST_F(PageFlip, TheBooksEdgesShowTheLeavesOnEachSide)
{
    open(20);
    auto edgeLightness = [&](bool right) {
        const QImage shown = view.grab().toImage();
        const QRectF book = view.bookArea();
        int sum = 0;
        for (int step = 1; step <= 8; ++step)
            sum += qGray(shown.pixel(int(right ? book.right() + step : book.left() - step), int(book.center().y())));
        return sum / 8;
    };
    EXPECT_GT(edgeLightness(true), 160);
    EXPECT_LT(edgeLightness(false), 120) << "the bare desk";
    view.goToLast();
    view.finishAnimation();
    EXPECT_GT(edgeLightness(false), 160);
    EXPECT_LT(edgeLightness(true), 120);
}

} // namespace
