#pragma once

#include <QFrame>
#include <QPointF>

class QLabel;
class QPushButton;

// A borderless panel lying on the editor window, dragged by its own background: a press on
// one of its controls never drags it. Its place is kept in twips, as the stamps reckon in
// twips.
class FloatingPanel : public QFrame {
    Q_OBJECT

public:
    // place: left, top, width and height in twips, in the window.
    FloatingPanel(const QString& name, QRect place, const QColor& background, QWidget* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    QPoint place() const { return {left_, top_}; }
    void Move(int left, int top);

signals:
    // Something was stamped onto the page: one step the editor can undo.
    void pageStamped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // A button of the panel; place in pixels.
    QPushButton* addButton(const char* name, const QString& caption, QRect place);
    // A colour swatch shows the colour value as its back colour.
    static void showSwatch(QLabel& swatch, qint32 colour);
    void tell(const QString& text);

private:
    int left_;
    int top_;
    bool dragging_ = false;
    QPointF pressPosition_; // in the panel, pixels
};
