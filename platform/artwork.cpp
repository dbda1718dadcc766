/*
 * Paints the shared window look: a paper gradient with a double frame and a caption, and a book
 * emblem of two curved pages with lines of text, a title and a subtitle. The colours are shared
 * across the file, and ControlStyleSheet gives the controls matching shades in hex.
 * PaintWindowArtwork draws its caption in the rectangle CaptionArea returns, so any other caller
 * of CaptionArea gets the rectangle that was painted.
 */
#include "platform/artwork.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kPaperTop(0xF7, 0xF2, 0xE8);
const QColor kPaperBottom(0xEC, 0xE4, 0xD4);
const QColor kFrame(0x8C, 0x7B, 0x63);
const QColor kInnerFrame(0xD3, 0xC6, 0xAF);
const QColor kInk(0x5A, 0x4A, 0x36);

QFont captionFont()
{
    // The family is asked for by name; if it is not installed, Qt substitutes another. The
    // 13-pixel size does not change with the window's size.
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPixelSize(13);
    return font;
}
} // namespace

void PaintWindowArtwork(QPainter& painter, const QRect& area, const QString& caption)
{
    QLinearGradient paper(area.topLeft(), area.bottomLeft());
    paper.setColorAt(0, kPaperTop);
    paper.setColorAt(1, kPaperBottom);
    painter.fillRect(area, paper);

    painter.setPen(QPen(kFrame, 2));
    // A pen is centred on its path, so a 2-pixel frame is drawn on a rectangle inset by 1 to stay
    // inside the area.
    painter.drawRect(area.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(kInnerFrame, 1));
    painter.drawRect(area.adjusted(5, 5, -6, -6));

    // The window's name, small, in the top band that the controls leave free.
    painter.setFont(captionFont());
    painter.setPen(kInk);
    painter.drawText(CaptionArea(area, caption), Qt::AlignLeft | Qt::AlignTop, caption);
}

QRect CaptionArea(const QRect& area, const QString& caption)
{
    const QFontMetrics metrics(captionFont());
    // The caption box sits 12 right and 6 down from the corner and is cut at 12 from the right
    // edge. For example, in a 400-wide area a caption 500 wide is trimmed to 376 (400 − 24).
    return QRect(area.left() + 12, area.top() + 6, metrics.horizontalAdvance(caption), metrics.height())
        .intersected(area.adjusted(12, 6, -12, 0));
}

void PaintBookEmblem(QPainter& painter, const QRect& area, const QString& title, const QString& subtitle)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pages' centre is at 36% of the area's height, leaving room for the title and subtitle
    // below.
    const QPointF c(area.center().x(), area.top() + area.height() * 0.36);
    const qreal w = area.width() * 0.30;  // one page's width
    const qreal h = area.height() * 0.36;

    // Two pages curving up from the spine, with a soft shadow in the gutter.
    auto page = [&](qreal side) {
        // side is −1 for the left page and +1 for the right. The bottom edge curves out from the
        // spine, the outer edge is straight, and the top edge curves back to 2 pixels below the
        // spine's top.
        QPainterPath path(QPointF(c.x(), c.y() + h / 2));
        path.cubicTo(c.x() + side * w * 0.35, c.y() + h / 2 - 10, c.x() + side * w * 0.7, c.y() + h / 2 - 4,
                     c.x() + side * w, c.y() + h / 2);
        path.lineTo(c.x() + side * w, c.y() - h / 2);
        path.cubicTo(c.x() + side * w * 0.7, c.y() - h / 2 - 4, c.x() + side * w * 0.35, c.y() - h / 2 - 10,
                     c.x(), c.y() - h / 2 + 2);
        path.closeSubpath();
        return path;
    };
    // The gradient spans both pages and is darkest at 0.5, the spine, which gives the gutter
    // shadow.
    QLinearGradient gutter(c.x() - w, 0, c.x() + w, 0);
    gutter.setColorAt(0, QColor(0xFF, 0xFD, 0xF7));
    gutter.setColorAt(0.47, QColor(0xEA, 0xE0, 0xCC));
    gutter.setColorAt(0.5, QColor(0xDB, 0xCE, 0xB5));
    gutter.setColorAt(0.53, QColor(0xEA, 0xE0, 0xCC));
    gutter.setColorAt(1, QColor(0xFF, 0xFD, 0xF7));
    painter.setPen(QPen(kFrame, 1.4));
    painter.setBrush(gutter);
    for (qreal side : {-1.0, 1.0})
        painter.drawPath(page(side));
    painter.drawLine(QPointF(c.x(), c.y() - h / 2 + 2), QPointF(c.x(), c.y() + h / 2));

    // Lines of text on both pages.
    painter.setPen(QPen(kInnerFrame, 1.2));
    for (qreal side : {-1.0, 1.0}) {
        for (int line = 0; line < 6; ++line) {
            // Six lines per page start at 20% of the page height and are spaced 12% apart, so the
            // last is at 80%; that last line is also shorter, reaching 55% of the page width
            // instead of 84%.
            const qreal y = c.y() - h / 2 + h * (0.2 + line * 0.12);
            const qreal inner = w * 0.16;
            const qreal outer = w * (line == 5 ? 0.55 : 0.84);
            painter.drawLine(QPointF(c.x() + side * inner, y), QPointF(c.x() + side * outer, y));
        }
    }

    QFont font(QStringLiteral("AR PL UMing CN"));
    // The title's pixel size is 8.5% of the area's height: an area 200 high gives 17 pixels.
    font.setPixelSize(qRound(area.height() * 0.085));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    painter.setFont(font);
    painter.setPen(kInk);
    // The title starts 10 pixels below the pages, and the subtitle is placed right under the title
    // box.
    const QRectF titleBox(area.left(), c.y() + h / 2 + 10, area.width(), font.pixelSize() * 1.4);
    painter.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop, title);
    font.setPixelSize(qRound(area.height() * 0.045));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    painter.setFont(font);
    painter.setPen(kFrame);
    painter.drawText(QRectF(area.left(), titleBox.bottom(), area.width(), font.pixelSize() * 1.6),
                     Qt::AlignHCenter | Qt::AlignTop, subtitle);
    // The painter's state was saved at the start, so the caller gets its pen, brush, font and
    // render hints back.
    painter.restore();
}

QString ControlStyleSheet()
{
    // The buttons, combos and labels get the same brown and paper shades as the painted artwork.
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
