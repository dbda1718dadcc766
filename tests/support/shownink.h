#pragma once

#include <QImage>
#include <QRect>

class QWidget;

// The smallest rectangle holding every dark pixel of picture within area (no channel past
// 139: black ink, also on a bright coloured page after JPEG losses); empty when there is none.
QRect DarkInkIn(const QImage& picture, QRect area);
// The same of what widget shows within area (its own pixels), in its pixels whatever the
// screen's scale.
QRect DarkInkShown(QWidget& widget, QRect area);
