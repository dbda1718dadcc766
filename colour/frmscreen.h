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
    // The window owner's factory for "frmScreen".
    static frmScreen* create();
    ~frmScreen() override;

    // Covers the screen with a capture of it and reports to the picker from now on.
    void startPick(ColorPickerWindow* picker);

protected:
    bool event(QEvent* event) override;

private:
    frmScreen();
    void Form_Activate();
    void Picture1_MouseMove(QPointF position);
    void Picture1_MouseDown(QPointF position);
    QImage CaptureScreen() const;

    QPointer<ColorPickerWindow> picker_;
    PictureBox* Picture1_ = nullptr;
    bool picked_ = false;
};
