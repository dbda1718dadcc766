#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/pointer.h"
#include "widgets/borderlesswindow.h"

namespace {

// Labels ignore presses, which then reach the window: only a press on the artwork itself
// may start a drag.
TEST(BorderlessWindow, DragsByTheArtworkButNeverByAControlThatIgnoresPresses)
{
    BorderlessWindow window(QStringLiteral("test"), QSize(4500, 3000));
    auto* label = new QLabel(QStringLiteral("标签"), &window);
    label->setGeometry(20, 20, 100, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.move(100, 100);

    Pointer onLabel(&window);
    onLabel.press(label->geometry().center());
    onLabel.moveBy(QPoint(25, 25));
    onLabel.release();
    EXPECT_EQ(window.pos(), QPoint(100, 100));

    Pointer onArtwork(&window);
    onArtwork.press(QPoint(200, 150));
    onArtwork.moveBy(QPoint(25, -12));
    onArtwork.release();
    EXPECT_EQ(window.pos(), QPoint(125, 88));
    EXPECT_EQ(window.size(), QSize(300, 200)) << "4500 x 3000 twips";
}

} // namespace
