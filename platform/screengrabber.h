#pragma once

#include <QImage>

// Captures what the screen shows, so that a colour can be picked anywhere on it.
class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;
    // The whole primary screen at its size in pixels.
    virtual QImage grabScreen() = 0;
};
