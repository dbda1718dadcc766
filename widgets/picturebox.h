#pragma once

#include <QWidget>

#include "platform/surface.h"

// A widget that shows a surface and reports the mouse in its pixels.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    // Shows a surface of its own.
    explicit PictureBox(QSize size, QWidget* parent = nullptr);
    // Shows a surface that lives elsewhere and outlives the widget.
    explicit PictureBox(Surface& surface, QWidget* parent = nullptr);

    Surface& surface() { return *surface_; }
    QSize sizeHint() const override { return surface_->size(); }

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    // buttons are those held during the move.
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF position);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void follow();
    QPointF positionOf(const QMouseEvent* event) const;

    Surface* surface_;
};
