#pragma once

#include <QPoint>

class QWidget;

// Mouse input through the window system, which picks the widget under the pointer, the way a
// user's press, drag and release arrive. Positions are tracked on the screen, so moving the
// window under the pointer does not disturb them.
class Pointer {
public:
    explicit Pointer(QWidget* window) : window_(window) {}
    void press(QPoint local);
    void moveBy(QPoint step);
    void release();

private:
    QWidget* window_;
    QPoint global_;
};
