/*
 * Runs a screen pick for a colour picker: a frameless window covers the screen with its capture,
 * pointer moves preview the colour under the pointer in the picker, and a click keeps that colour,
 * re-enables the picker's pick button and closes the window. A pick destroyed without a click
 * re-enables the button too. The picker is held through a guarded pointer, so calls to it are
 * skipped once it is gone.
 */
#include "colour/frmscreen.h"

#include <QEvent>
#include <QPushButton>

#include "colour/colorpickerwindow.h"
#include "platform/picturebox.h"
#include "platform/services.h"

frmScreen* frmScreen::start(ColorPickerWindow& picker)
{
    // Deleting the running pick first runs its destructor, which re-enables its own picker; when
    // none runs the pointer is null and nothing is deleted.
    delete running_.data();
    running_ = new frmScreen(picker);
    return running_;
}

frmScreen::frmScreen(ColorPickerWindow& picker)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), picker_(&picker)
{
    setObjectName(QStringLiteral("frmScreen"));
    QImage capture = CaptureScreen();
    // A high-density screen captures more pixels than the pointer has positions.
    const QSize positions = capture.deviceIndependentSize().toSize();
    // At a device pixel ratio of 2, a 3840 × 2160 capture becomes 1920 × 1080, one pixel per
    // pointer position.
    if (positions != capture.size())
        capture = capture.scaled(positions).convertToFormat(QImage::Format_RGB32);
    setGeometry(QRect(QPoint(0, 0), capture.size()));
    Picture1_ = new PictureBox(capture.size(), Surface::Scale::Pixels, this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->surface().setAutoRedraw(true);
    Picture1_->surface().setPicture(capture);
    Picture1_->setMouseTracking(true);
    Picture1_->setCursor(Qt::CrossCursor);
    connect(Picture1_, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) { Picture1_MouseMove(at); });
    connect(Picture1_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { Picture1_MouseDown(at); });
    show();
}

frmScreen::~frmScreen()
{
    // A pick that ends without a click leaves its picker ready for the next one.
    if (picker_ && !picked_)
        picker_->pickButton().setEnabled(true);
}

QImage frmScreen::CaptureScreen() const
{
    return Services::screenGrabber().grabScreen();
}

bool frmScreen::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void frmScreen::Form_Activate()
{
    // The picker stays in front of the capture, so its preview can be watched.
    if (picker_) {
        picker_->show();
        picker_->raise();
    }
}

void frmScreen::Picture1_MouseMove(QPointF position)
{
    if (picker_)
        picker_->showColour(Picture1_->surface().Point(position.x(), position.y()));
}

void frmScreen::Picture1_MouseDown(QPointF position)
{
    Picture1_MouseMove(position);
    picked_ = true;
    if (picker_)
        picker_->pickButton().setEnabled(true);
    hide();
    // Deleted later because this runs inside the picture box's signal.
    deleteLater();
}
