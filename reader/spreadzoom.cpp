/*
 * Maps picture point x to pan + factor·x. zoomBy keeps the picture point under `at` fixed, and
 * keepCovering clamps pan: for a view 100 wide at factor 2, pan.x stays within -100 … 0.
 */
#include "reader/spreadzoom.h"

#include <algorithm>

void SpreadZoom::setViewSize(QSizeF size)
{
    view_ = size;
    keepCovering();
}

QTransform SpreadZoom::transform() const
{
    return QTransform(factor_, 0, 0, factor_, pan_.x(), pan_.y());
}

void SpreadZoom::zoomBy(qreal by, QPointF at)
{
    const qreal factor = std::clamp(factor_ * by, 1.0, kMost);
    pan_ = at - (at - pan_) * (factor / factor_);
    factor_ = factor;
    keepCovering();
}

void SpreadZoom::panBy(QPointF delta)
{
    pan_ += delta;
    keepCovering();
}

void SpreadZoom::fit()
{
    factor_ = 1;
    pan_ = QPointF();
}

void SpreadZoom::keepCovering()
{
    pan_.setX(std::clamp(pan_.x(), view_.width() * (1 - factor_), 0.0));
    pan_.setY(std::clamp(pan_.y(), view_.height() * (1 - factor_), 0.0));
}
