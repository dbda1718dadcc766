#pragma once

#include <QWidget>

class QLabel;

// The help window: one picture with the program's help; a click on it hides the window.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the help without blocking; the first time over the middle of asking's window.
    void showOver(QWidget* asking);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* picture_;
    bool placed_ = false;
};
