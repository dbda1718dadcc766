#pragma once

#include <QWidget>

class QLabel;

// The help window: one picture with the program's help; a click on it hides the window.
class Form8 : public QWidget {
    Q_OBJECT

public:
    explicit Form8(QWidget* parent = nullptr);

    // Shows the help window without blocking; the first time over the middle of `asking`.
    static void ShowHelp(QWidget* asking);

    void Image1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* Image1_;
    bool placed_ = false;
};
