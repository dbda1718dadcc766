#pragma once

#include <QWidget>

// A control placed in twips inside the page view, whose mouse events come in twips relative
// to the control. Its place is kept in twips, fractions included.
class TwipControl : public QWidget {
    Q_OBJECT

public:
    explicit TwipControl(QWidget* parent);

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

signals:
    void mousePressed(Qt::MouseButton button, QPointF twips);
    void mouseMoved(Qt::MouseButtons buttons, QPointF twips);
    void mouseReleased(Qt::MouseButton button, QPointF twips);
    void doubleClicked();
    // The size changed.
    void resized();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
};
