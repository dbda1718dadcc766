#pragma once

#include "platform/screengrabber.h"

// Screen captures through QScreen.
class QtScreenGrabber : public ScreenGrabber {
public:
    QImage grabScreen() override;
};
