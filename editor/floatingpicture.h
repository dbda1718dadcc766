#pragma once

#include <memory>

#include "editor/twipcontrol.h"
#include "platform/surface.h"

// The floating picture Picture9: a surface the size of the control, in twips, with a flat
// one-pixel border drawn on screen only, so that the image is the picture alone.
class FloatingPicture : public TwipControl {
    Q_OBJECT

public:
    explicit FloatingPicture(QWidget* parent);

    // A new size gives a new, empty surface.
    Surface& surface() { return *surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void makeSurface();

    std::unique_ptr<Surface> surface_;
};
