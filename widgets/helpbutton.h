#pragma once

#include <QWidget>

// A help-button picture on a window (Image3 of the editor, Image2 of the reader). It takes
// the mouse, so a press on it never drags its window, and reports a click.
class HelpButton : public QWidget {
    Q_OBJECT

public:
    explicit HelpButton(QWidget* parent = nullptr);

    // "帮助 · 使用说明" when it fits the button, else "帮助".
    QString caption() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool lit_ = false;
};
