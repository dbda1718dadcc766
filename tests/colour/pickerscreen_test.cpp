/*
 * Tests the screen colour pick that a picker's btPick button starts. The fake screen grabber
 * supplies the captured image, and ScreenColourPick::running returns the pick window. Moving over
 * its Picture1 widget previews a colour in the picker that started the pick, and a left press
 * commits it. The tests check that the pick button stays disabled while its pick runs, that the
 * other picker is untouched, that a second picker takes over a running pick, and that a capture
 * with device pixel ratio 2 is read by logical position.
 */
#include <QPushButton>
#include <QTest>

#include "colour/screencolourpick.h"
#include "tests/colour/pickerfixture.h"
#include "tests/support/fakeservices.h"

namespace {

class ScreenPickTest : public PickerTest, public ::testing::WithParamInterface<const char*> {
protected:
    ScreenPickTest()
    {
        // Columns of distinct colours, so each point reads its own.
        QImage screen(64, 48, QImage::Format_RGB32);
        for (int x = 0; x < screen.width(); ++x)
            for (int y = 0; y < screen.height(); ++y)
                screen.setPixel(x, y, qRgb(x * 4, y * 5, 90));
        fakeScreenGrabber().screen = screen;
    }
};

TEST_P(ScreenPickTest, PickEndsInThePickerThatStartedIt)
{
    const QString starter = QString::fromLatin1(GetParam());
    const QString other =
        starter == QStringLiteral("Form6") ? QStringLiteral("frmColorPicker") : QStringLiteral("Form6");
    // The other picker is built first, so it exists during the pick and can be checked as
    // unchanged afterwards.
    ColourPickerWindow& bystander = picker(other);
    ColourPickerWindow& window = picker(starter);

    click(window, QStringLiteral("btPick"));
    EXPECT_FALSE(window.pickButton().isEnabled());
    auto* screen = ScreenColourPick::running();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    QWidget& capture = *screen->findChild<QWidget*>(QStringLiteral("Picture1"));

    QTest::mouseMove(&capture, QPoint(10, 20));
    // Colours are packed with red in the low byte, green in the next and blue in the third: 40 |
    // 100<<8 | 90<<16.
    EXPECT_EQ(window.model().shownColour(), 40 | (100 << 8) | (90 << 16));
    EXPECT_FALSE(window.pickButton().isEnabled());

    // The press at (30, 7) reads red 30 * 4 = 120 and green 7 * 5 = 35.
    QTest::mousePress(&capture, Qt::LeftButton, Qt::NoModifier, QPoint(30, 7));
    // The pick window closes by deferred deletion, so running() reads null only after settle.
    settle();
    const qint32 picked = 120 | (35 << 8) | (90 << 16);
    EXPECT_EQ(window.model().shownColour(), picked);
    EXPECT_EQ(window.model().chosenColour(), picked);
    EXPECT_TRUE(window.pickButton().isEnabled());
    EXPECT_EQ(ScreenColourPick::running(), nullptr);
    // 16777215 has every channel at 255, so the bystander still shows white.
    EXPECT_EQ(bystander.model().shownColour(), 16777215);
    EXPECT_TRUE(bystander.pickButton().isEnabled());
}

// Each test runs once with each picker as the one that starts the pick.
INSTANTIATE_TEST_SUITE_P(Pickers, ScreenPickTest, ::testing::Values("frmColorPicker", "Form6"));

TEST_F(PickerTest, PickFromTheOtherPickerTakesOverARunningPick)
{
    fakeScreenGrabber().screen = QImage(16, 16, QImage::Format_RGB32);
    // Blue at 255 packs into the third byte: 255 << 16 = 16711680, the value expected below.
    fakeScreenGrabber().screen.fill(qRgb(0, 0, 255));
    ColourPickerWindow& first = picker(QStringLiteral("frmColorPicker"));
    ColourPickerWindow& second = picker(QStringLiteral("Form6"));
    click(first, QStringLiteral("btPick"));
    // The second click takes the running pick over, so the first picker's button is enabled again
    // and only the second one's is disabled.
    click(second, QStringLiteral("btPick"));
    EXPECT_TRUE(first.pickButton().isEnabled());
    EXPECT_FALSE(second.pickButton().isEnabled());

    auto* screen = ScreenColourPick::running();
    QTest::mousePress(screen->findChild<QWidget*>(QStringLiteral("Picture1")), Qt::LeftButton, Qt::NoModifier,
                      QPoint(3, 3));
    settle();
    EXPECT_EQ(second.model().shownColour(), 16711680);
    EXPECT_EQ(first.model().shownColour(), 16777215);
    EXPECT_TRUE(second.pickButton().isEnabled());
}

TEST_F(PickerTest, HighDensityCaptureIsPickedByPointerPosition)
{
    // Twice as many pixels as positions: the left half of the screen red, the right half blue.
    QImage screen(80, 40, QImage::Format_RGB32);
    screen.fill(qRgb(255, 0, 0));
    for (int x = 40; x < 80; ++x)
        for (int y = 0; y < 40; ++y)
            screen.setPixel(x, y, qRgb(0, 0, 255));
    // At ratio 2 the 80x40 image measures 40x20 logically, and the capture widget is expected at
    // that logical size.
    screen.setDevicePixelRatio(2);
    fakeScreenGrabber().screen = screen;
    ColourPickerWindow& window = picker(QStringLiteral("frmColorPicker"));
    click(window, QStringLiteral("btPick"));

    auto* screenWindow = ScreenColourPick::running();
    auto* capture = screenWindow->findChild<QWidget*>(QStringLiteral("Picture1"));
    EXPECT_EQ(capture->size(), QSize(40, 20));
    // Logical x 15 is pixel 30, in the red half, so the colour reads 255 with red in the low byte.
    QTest::mouseMove(capture, QPoint(15, 10));
    EXPECT_EQ(window.model().shownColour(), 255);
    // Logical x 25 is pixel 50, in the blue half, so the colour reads 16711680.
    QTest::mousePress(capture, Qt::LeftButton, Qt::NoModifier, QPoint(25, 10));
    settle();
    EXPECT_EQ(window.model().shownColour(), 16711680);
}

} // namespace
