#include "platform/artwork.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
const QColor kPaperTop(0xF7, 0xF2, 0xE8);
const QColor kPaperBottom(0xEC, 0xE4, 0xD4);
const QColor kFrame(0x8C, 0x7B, 0x63);
const QColor kInnerFrame(0xD3, 0xC6, 0xAF);
const QColor kInk(0x5A, 0x4A, 0x36);
} // namespace

void PaintWindowArtwork(QPainter& painter, const QRect& area, const QString& caption)
{
    QLinearGradient paper(area.topLeft(), area.bottomLeft());
    paper.setColorAt(0, kPaperTop);
    paper.setColorAt(1, kPaperBottom);
    painter.fillRect(area, paper);

    painter.setPen(QPen(kFrame, 2));
    painter.drawRect(area.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(kInnerFrame, 1));
    painter.drawRect(area.adjusted(5, 5, -6, -6));

    // The window's name, small, in the top band that the controls leave free.
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(kInk);
    painter.drawText(area.adjusted(12, 6, -12, 0), Qt::AlignLeft | Qt::AlignTop, caption);
}

QString ControlStyleSheet()
{
    return QStringLiteral(
        "QPushButton { background: #FBF8F1; color: #4A3C2B; border: 1px solid #B5A58B;"
        "  border-radius: 3px; padding: 1px 4px; }"
        "QPushButton:hover { background: #FFFDF8; border-color: #8C7B63; }"
        "QPushButton:pressed { background: #E9DFCC; }"
        "QPushButton:disabled { color: #B3A793; border-color: #D8CDB9; }"
        "QComboBox { background: #FFFDF8; color: #3A2F22; border: 1px solid #B5A58B;"
        "  border-radius: 2px; padding: 0 4px; }"
        "QLabel { color: #4A3C2B; }");
}
