#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class ColourPickerWindow;
class PictureBox;

// The full-screen window of a screen pick: a capture of the screen under which the pointer
// picks a colour for the picker that started the pick.
class ScreenColourPick : public QWidget {
    Q_OBJECT

public:
    // Covers the screen with a capture of it and reports to the picker from now on. A pick
    // running for any picker ends first, without a colour.
    static ScreenColourPick* start(ColourPickerWindow& picker);
    // The pick that is running, or null.
    static ScreenColourPick* running() { return running_; }
    ~ScreenColourPick() override;

protected:
    bool event(QEvent* event) override;

private:
    explicit ScreenColourPick(ColourPickerWindow& picker);
    void keepPickerInFront();
    void showColourAt(QPointF position);
    void pickColourAt(QPointF position);
    QImage captureScreen() const;

    // One pick runs at a time, whichever picker started it.
    static inline QPointer<ScreenColourPick> running_;

    QPointer<ColourPickerWindow> picker_;
    PictureBox* capture_ = nullptr;
    bool picked_ = false;
};
