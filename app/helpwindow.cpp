/*
 * A frameless top-level window showing one label with the help picture; it watches the label
 * through its own event filter and hides itself on a left click. showOver centres it over the
 * asking window only the first time, so later showings keep wherever it was left. The picture is
 * drawn when the window is shown and redrawn only when the device pixel ratio has changed.
 */
#include "app/helpwindow.h"

#include <QLabel>
#include <QMouseEvent>

#include "app/helppicture.h"
#include "widgets/controlplacement.h"

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Folvenn"));
    setFixedSize(TwipsToPixels(5175), TwipsToPixels(3720));

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setGeometry(TwipsRect(0, 0, 5175, 3735));
    picture_->setCursor(Qt::PointingHandCursor);
    picture_->installEventFilter(this);
}

void HelpWindow::showOver(QWidget* asking)
{
    if (!placed_ && asking) {
        const QWidget* window = asking->window();
        // Makes the window's centre coincide with the centre of the asking top-level window.
        move(window->geometry().center() - rect().center());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        hide(); // a click on the picture puts the help away
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::showEvent(QShowEvent* event)
{
    // Drawn for the screen it shows on, so it is sharp on high-density screens too.
    const qreal ratio = devicePixelRatioF();
    // The size is fixed, so only a change of ratio (say, from a 1.0 screen to a 2.0 one between
    // showings) calls for a new picture.
    if (picture_->pixmap().isNull() || picture_->pixmap().devicePixelRatio() != ratio)
        picture_->setPixmap(HelpPicture(picture_->size(), ratio));
    QWidget::showEvent(event);
}
