/*
 * Checks that HelpWindow is a fixed-size borderless window whose label Image1 shows the help
 * picture. It checks that showOver centres the window over the asking window without making it
 * modal, and that a click on the picture hides it. A later showOver brings it back where it was
 * left, and HelpPicture draws at the screen's pixel density.
 */
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "app/helpwindow.h"
#include "app/helppicture.h"

namespace {

class HelpWindowTest : public ::testing::Test {
protected:
    HelpWindow window;
    HelpWindow* help() { return &window; }
};

TEST_F(HelpWindowTest, IsOneBorderlessPictureOfTheHelp)
{
    // At 15 twips a pixel, 5175 × 3720 twips comes to 345 × 248.
    EXPECT_EQ(help()->size(), QSize(345, 248)) << "5175 × 3720 twips";
    EXPECT_EQ(help()->windowTitle(), QStringLiteral("Folvenn"));
    EXPECT_TRUE(help()->windowFlags() & Qt::FramelessWindowHint);
    auto* image1 = help()->findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_TRUE(image1);
    EXPECT_EQ(image1->geometry(), QRect(0, 0, 345, 249));
    help()->showOver(nullptr);
    EXPECT_FALSE(image1->pixmap().isNull());
}

TEST_F(HelpWindowTest, ShowsWithoutBlockingOverTheAskingWindowAndAClickHidesItUntilAskedAgain)
{
    QWidget asking;
    asking.setGeometry(200, 150, 600, 480);
    asking.show();
    help()->showOver(&asking);
    HelpWindow* shown = help();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    EXPECT_FALSE(QApplication::activeModalWidget());
    // For 200, 150, 600 × 480 the centre is (499, 389), so the help window must sit centred on
    // that point.
    EXPECT_EQ(shown->geometry().center(), asking.geometry().center());

    QTest::mouseClick(shown->findChild<QLabel*>(QStringLiteral("Image1")), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(shown->isVisible());

    shown->move(10, 10);
    help()->showOver(&asking);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->pos(), QPoint(10, 10)) << "it stays where it was";
}

// The picture is drawn, not scaled: at twice the density it has twice the pixels, and its
// three columns of commands all carry ink.
TEST(HelpPicture, IsDrawnSharpForTheScreenWithTextInEveryColumn)
{
    const QPixmap picture = HelpPicture(QSize(345, 249), 2);
    EXPECT_EQ(picture.size(), QSize(690, 498));
    EXPECT_EQ(picture.devicePixelRatio(), 2);
    const QImage image = picture.toImage();
    for (int column = 0; column < 3; ++column) {
        int ink = 0;
        // Each column is 150 pixels wide and starts 215 after the last: x 30–179, 245–394 and
        // 460–609, over y 100–419 of the 690 × 498 image.
        for (int x = 30 + column * 215; x < 30 + column * 215 + 150; ++x) {
            for (int y = 100; y < 420; ++y)
                ink += qGray(image.pixel(x, y)) < 120;
        }
        EXPECT_GT(ink, 500) << "column " << column;
    }
}

} // namespace
