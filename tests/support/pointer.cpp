/*
 * Presses, drags and releases the left button through the window handle. The position is kept on
 * the screen and mapped back into the window at each event.
 */
#include "tests/support/pointer.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void Pointer::press(QPoint local)
{
    // Only the screen position is stored, so later moves follow the pointer even if the window has
    // moved.
    global_ = window_->mapToGlobal(local);
    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, local);
}

void Pointer::moveBy(QPoint step)
{
    global_ += step;
    QTest::mouseMove(window_->windowHandle(), window_->mapFromGlobal(global_));
}

void Pointer::release()
{
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, window_->mapFromGlobal(global_));
}
