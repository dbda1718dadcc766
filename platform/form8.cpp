/*
 * A frameless help window showing one picture from HelpPicture. ShowHelp fetches the window
 * through WindowOwner, places it once over the asking window and raises it. A left click on the
 * picture hides it again.
 */
#include "platform/form8.h"

#include <QLabel>
#include <QMouseEvent>

#include "platform/helppicture.h"
#include "platform/twips.h"
#include "platform/windowowner.h"

Form8::Form8(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Folvenn"));
    setFixedSize(TwipsToPixels(5175), TwipsToPixels(3720));

    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setGeometry(TwipsRect(0, 0, 5175, 3735));
    Image1_->setCursor(Qt::PointingHandCursor);
    Image1_->installEventFilter(this);
}

void Form8::ShowHelp(QWidget* asking)
{
    // With no window returned, nothing is shown.
    auto* help = WindowOwner::get<Form8>(QStringLiteral("Form8"));
    if (!help)
        return;
    // placed_ leaves the window where the user moved it after its first showing; a call without an
    // asking widget leaves it unplaced.
    if (!help->placed_ && asking) {
        const QWidget* window = asking->window();
        // Moving by the difference of centres puts the help's middle on the asking window's
        // middle. For a window at (100,100) sized 600 by 400, the centre is about (400,300).
        help->move(window->geometry().center() - help->rect().center());
        help->placed_ = true;
    }
    help->show();
    help->raise();
    help->activateWindow();
}

void Form8::Image1_Click()
{
    hide();
}

bool Form8::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image1_Click();
        // Returning true consumes the release, so the label does nothing more with it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form8::showEvent(QShowEvent* event)
{
    // Drawn for the screen it shows on, so it is sharp on high-density screens too.
    const qreal ratio = devicePixelRatioF();
    // The picture is redrawn only when missing or drawn for another pixel ratio, such as after
    // moving to a denser screen.
    if (Image1_->pixmap().isNull() || Image1_->pixmap().devicePixelRatio() != ratio)
        Image1_->setPixmap(HelpPicture(Image1_->size(), ratio));
    QWidget::showEvent(event);
}
