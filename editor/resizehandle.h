#pragma once

#include "editor/twipcontrol.h"

// One of the eight small squares that resize the floating picture, in a dark system colour.
class ResizeHandle : public TwipControl {
    Q_OBJECT

public:
    ResizeHandle(qint32 colour, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint32 colour_;
};
