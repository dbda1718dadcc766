#pragma once

#include <QPointF>
#include <QWidget>

// A window without a system frame: it paints its own artwork over the whole client area and
// moves when the artwork is dragged. A press on a control never moves it.
class BorderlessWindow : public QWidget {
    Q_OBJECT

public:
    // clientTwips: the client area's size in twips.
    BorderlessWindow(const QString& caption, QSize clientTwips, QWidget* parent = nullptr);

protected:
    // Moves every control down, and the window's bottom with them, just enough to leave the
    // caption's band free; for windows whose controls start where the caption is drawn.
    void keepCaptionClear();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void Form_MouseDown(QPointF position);
    void Form_MouseMove(QPointF position);
    void Form_MouseUp();

private:
    bool dragging_ = false;
    QPointF pressPosition_;
};
