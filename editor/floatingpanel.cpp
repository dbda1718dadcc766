#include "editor/floatingpanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/colourvalue.h"
#include "platform/services.h"
#include "widgets/controlplacement.h"

FloatingPanel::FloatingPanel(const QString& name, QRect place, const QColor& background, QWidget* parent)
    : QFrame(parent), left_(place.left()), top_(place.top())
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    // The panels' lists are narrow: a slimmer drop-down button leaves room for their text.
    setStyleSheet(QStringLiteral("QComboBox { padding: 0 1px 0 3px; } QComboBox::drop-down { width: 12px; }"));
    setGeometry(TwipsRect(place.left(), place.top(), place.width(), place.height()));
    hide();
}

void FloatingPanel::Move(int left, int top)
{
    left_ = left;
    top_ = top;
    move(TwipsToPixels(left), TwipsToPixels(top));
}

void FloatingPanel::mousePressEvent(QMouseEvent* event)
{
    // Presses on controls that ignore them arrive here too; only the background drags.
    if (childAt(event->position().toPoint()))
        return;
    dragging_ = true;
    pressPosition_ = event->position();
}

void FloatingPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    // The pointer's displacement from the press point in the panel, which moves along.
    const QPoint offset = (event->position() - pressPosition_).toPoint();
    Move(left_ + offset.x() * kTwipsPerPixel, top_ + offset.y() * kTwipsPerPixel);
}

void FloatingPanel::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

QPushButton* FloatingPanel::addButton(const char* name, const QString& caption, QRect place)
{
    return AddButton(this, name, caption, place);
}

void FloatingPanel::showSwatch(QLabel& swatch, qint32 colour)
{
    swatch.setStyleSheet(QStringLiteral("background-color: %1;").arg(ColourValueToQColor(colour).name()));
}

void FloatingPanel::tell(const QString& text)
{
    Services::messages().showMessage(window(), text);
}
