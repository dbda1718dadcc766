#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class ColorPickerWindow;
class PictureBox;

// The full-screen window of a screen pick: a capture of the screen under which the pointer
// picks a colour for the picker that started the pick.
class frmScreen : public QWidget {
    Q_OBJECT

public:
    // Covers the screen with a capture of it and reports to the picker from now on. A pick
    // running for any picker ends first, without a colour.
    static frmScreen* start(ColorPickerWindow& picker);
    // The pick that is running, or null.
    static frmScreen* running() { return running_; }
    ~frmScreen() override;

protected:
    bool event(QEvent* event) override;

private:
    explicit frmScreen(ColorPickerWindow& picker);
    void Form_Activate();
    void Picture1_MouseMove(QPointF position);
    void Picture1_MouseDown(QPointF position);
    QImage CaptureScreen() const;

    // One pick runs at a time, whichever picker started it.
    static inline QPointer<frmScreen> running_;

    QPointer<ColorPickerWindow> picker_;
    PictureBox* Picture1_ = nullptr;
    bool picked_ = false;
};
