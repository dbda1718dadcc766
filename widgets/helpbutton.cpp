#include "widgets/helpbutton.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "platform/helpsign.h"

namespace {

// Read when shown, so it is in the language chosen at start.
QString fullCaption()
{
    return QCoreApplication::translate("HelpButton", "帮助 · 使用说明");
}

qreal signSize(const QRectF& area)
{
    return std::min(area.height() - 8, 17.0);
}

// Room for the caption: the button less its sign and margins.
QRectF captionArea(const QRectF& area)
{
    return area.adjusted(signSize(area) + 12, 0, -4, 0);
}

// The small picture of a help button; lit while the pointer is over it.
void paintHelpButton(QPainter& painter, const QRectF& area, bool lit, const QString& caption)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = area.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(lit ? kHelpFrame : QColor(0xB5, 0xA5, 0x8B), 1));
    painter.setBrush(lit ? QColor(0xFF, 0xFD, 0xF8) : QColor(0xFB, 0xF8, 0xF1));
    painter.drawRoundedRect(face, 3, 3);
    const qreal sign = signSize(area);
    PaintHelpSign(painter, QRectF(area.left() + 6, area.center().y() - sign / 2, sign, sign), kHelpAccent);
    painter.setFont(HelpFont(12));
    painter.setPen(kHelpInk);
    painter.drawText(captionArea(area), Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.restore();
}

} // namespace

HelpButton::HelpButton(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(fullCaption());
}

QString HelpButton::caption() const
{
    // A narrow button says less rather than showing a cut word.
    const qreal room = captionArea(QRectF(rect())).width();
    const QString full = fullCaption();
    return QFontMetricsF(HelpFont(12)).horizontalAdvance(full) <= room ? full : tr("帮助");
}

void HelpButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintHelpButton(painter, rect(), lit_, caption());
}

void HelpButton::enterEvent(QEnterEvent*)
{
    lit_ = true;
    update();
}

void HelpButton::leaveEvent(QEvent*)
{
    lit_ = false;
    update();
}

void HelpButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void HelpButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release on the picture, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
