/*
 * A screen pick for a colour picker: a frameless full-screen window shows a capture of the screen
 * as its background, shows the colour under the pointer in the picker at each move, and on a click
 * keeps it, re-enables the picker's pick button and closes. Starting a pick ends any running one,
 * and a pick ending without a click also re-enables its picker. The picker is guarded, so calls to
 * it stop once it is destroyed.
 */
#include "colour/screencolourpick.h"

#include <QEvent>
#include <QPushButton>

#include "colour/colourpickerwindow.h"
#include "platform/colourvalue.h"
#include "platform/services.h"
#include "widgets/picturebox.h"

ScreenColourPick* ScreenColourPick::start(ColourPickerWindow& picker)
{
    // The old pick's destructor re-enables the picker it served, since it was never clicked; a
    // null pointer deletes nothing.
    delete running_.data();
    running_ = new ScreenColourPick(picker);
    return running_;
}

ScreenColourPick::ScreenColourPick(ColourPickerWindow& picker)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), picker_(&picker)
{
    setObjectName(QStringLiteral("frmScreen"));
    QImage screen = captureScreen();
    // A high-density screen captures more pixels than the pointer has positions.
    const QSize positions = screen.deviceIndependentSize().toSize();
    // For example, at scale 1.5 a 2880 × 1620 capture shrinks to 1920 × 1080.
    if (positions != screen.size())
        screen = screen.scaled(positions).convertToFormat(QImage::Format_RGB32);
    setGeometry(QRect(QPoint(0, 0), screen.size()));
    capture_ = new PictureBox(screen.size(), this);
    capture_->setObjectName(QStringLiteral("Picture1"));
    capture_->surface().setPersistent(true);
    capture_->surface().setBackgroundPicture(screen);
    capture_->setMouseTracking(true);
    capture_->setCursor(Qt::CrossCursor);
    connect(capture_, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) { showColourAt(at); });
    connect(capture_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { pickColourAt(at); });
    show();
}

ScreenColourPick::~ScreenColourPick()
{
    // A pick that ends without a click leaves its picker ready for the next one.
    if (picker_ && !picked_)
        picker_->pickButton().setEnabled(true);
}

QImage ScreenColourPick::captureScreen() const
{
    return Services::screenGrabber().grabScreen();
}

bool ScreenColourPick::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        keepPickerInFront();
    return QWidget::event(event);
}

void ScreenColourPick::keepPickerInFront()
{
    // The picker stays in front of the capture, so its preview can be watched.
    if (picker_) {
        picker_->show();
        picker_->raise();
    }
}

void ScreenColourPick::showColourAt(QPointF position)
{
    if (picker_)
        picker_->showColour(QColorToColourValue(capture_->surface().pixel(position)));
}

void ScreenColourPick::pickColourAt(QPointF position)
{
    showColourAt(position);
    picked_ = true;
    if (picker_)
        picker_->pickButton().setEnabled(true);
    hide();
    // Deletion waits for the event loop, since this runs inside the capture's mouse signal.
    deleteLater();
}
