/*
 * Checks that a PictureBox shows its Surface, both the persistent drawing and the non-persistent
 * layer on top of it, and reports mouse presses and releases in its own pixels. Colours are
 * compared as the integer values QColorToColourValue returns for pixels read through grab.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/colourvalue.h"
#include "widgets/picturebox.h"

namespace {

// Constants in the same integer form, so they compare directly with shownAt.
constexpr qint32 red = 0x0000FF;
constexpr qint32 blue = 0xFF0000;
constexpr qint32 white = 0xFFFFFF;

qint32 shownAt(PictureBox& box, int x, int y)
{
    // grab renders the widget, so this reads what the box would show rather than the surface's
    // stored picture.
    return QColorToColourValue(box.grab().toImage().pixelColor(x, y));
}

// A page drawn for good, and a blue box on screen only over it.
void drawPageWithScreenBox(Surface& surface)
{
    surface.setBackgroundColour(ColourValueToQColor(white));
    // Red is drawn while persistent and blue after persistence is turned off, so only blue belongs
    // to the screen layer.
    surface.setPersistent(true);
    surface.fillRect(QPointF(0, 0), QPointF(9, 9), ColourValueToQColor(red));
    surface.setPersistent(false);
    surface.fillRect(QPointF(20, 10), QPointF(29, 19), ColourValueToQColor(blue));
}

TEST(PictureBox, ShowsTheSurfaceWithItsScreenLayerUntilARepaint)
{
    PictureBox box(QSize(40, 30));
    box.show();
    drawPageWithScreenBox(box.surface());

    EXPECT_EQ(box.size(), QSize(40, 30));
    EXPECT_EQ(shownAt(box, 5, 5), red);
    EXPECT_EQ(shownAt(box, 25, 15), blue);
    EXPECT_EQ(shownAt(box, 35, 5), white);

    // clearOverlay drops the screen layer: the blue area shows the white page beneath it, and red
    // stays.
    box.surface().clearOverlay();
    EXPECT_EQ(shownAt(box, 25, 15), white);
    EXPECT_EQ(shownAt(box, 5, 5), red);
}

TEST(PictureBox, ShowsASurfaceItIsGiven)
{
    Surface surface(QSize(40, 30));
    // Given a surface, the box shows that same object, so drawing on it after the box is made
    // still appears.
    PictureBox box(surface);
    drawPageWithScreenBox(surface);
    EXPECT_EQ(&box.surface(), &surface);
    EXPECT_EQ(shownAt(box, 5, 5), red);
    EXPECT_EQ(shownAt(box, 25, 15), blue);
}

TEST(PictureBox, ReportsTheMouseInPixels)
{
    PictureBox box(QSize(40, 30));
    box.show();
    QSignalSpy pressed(&box, &PictureBox::mousePressed);
    QSignalSpy released(&box, &PictureBox::mouseReleased);

    // Press and release use different buttons and points so each signal's arguments can be told
    // apart; argument 1 of released is not checked.
    QTest::mousePress(&box, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseRelease(&box, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));

    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(pressed[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(pressed[0][2].toPointF(), QPointF(10, 20));
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(released[0][2].toPointF(), QPointF(3, 4));
}

} // namespace
