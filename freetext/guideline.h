#pragma once

#include <QPointF>
#include <QWidget>

// A red strip that marks the edge of a text area for the eye; a vertical one is dragged
// sideways, a horizontal one up and down. It changes nothing else.
class GuideLine : public QWidget {
public:
    GuideLine(const QString& name, Qt::Orientation orientation, QRect place, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::Orientation orientation_;
    bool dragging_ = false;
    QPointF pressPosition_;
};
