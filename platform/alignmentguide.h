#pragma once

#include <QLabel>
#include <QPointF>

// A red alignment guide over a page. It follows a drag along one axis only and stays
// pinned to its parent's edge: a horizontal guide moves up and down at left 0, a vertical
// one left and right at top 0. Only a visual aid: nothing reads its place.
class AlignmentGuide : public QLabel {
    Q_OBJECT

public:
    AlignmentGuide(Qt::Orientation orientation, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::Orientation orientation_;
    bool dragging_ = false;
    QPointF pressPosition_; // in the guide's own coordinates
};
