#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>

// How far a view is zoomed into what it shows and where it has been panned to: the picture
// is scaled by factor() and moved by pan(), always covering the whole view.
class SpreadZoom {
public:
    static constexpr qreal kMost = 6;

    // The view's size; the pan is kept within it.
    void setViewSize(QSizeF size);

    qreal factor() const { return factor_; }
    QPointF pan() const { return pan_; }
    bool isZoomed() const { return factor_ > 1; }
    // From the picture's coordinates to the view's.
    QTransform transform() const;

    // Scales by by, between the whole picture and kMost times it, keeping the point `at` of
    // the view where it is.
    void zoomBy(qreal by, QPointF at);
    void panBy(QPointF delta);
    // Back to the whole picture.
    void fit();

private:
    void keepCovering();

    QSizeF view_;
    qreal factor_ = 1;
    QPointF pan_;
};
