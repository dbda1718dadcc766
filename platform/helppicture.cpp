/*
 * Draws the help in code: warm paper with a title band, three columns of five commands and a
 * closing hint, plus the help button's face. HelpPicture renders the picture into a pixmap at the
 * screen's pixel ratio. PaintHelpButton is called by the button widget with whether the pointer is
 * over it.
 */
#include "platform/helppicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Paper gradient top and bottom, frame line, two inks for text, and an accent for headings and the
// sign.
const QColor kPaperTop(0xFB, 0xF7, 0xEE);
const QColor kPaperBottom(0xEF, 0xE7, 0xD6);
const QColor kFrame(0x8C, 0x7B, 0x63);
const QColor kInk(0x3A, 0x2F, 0x22);
const QColor kSoftInk(0x6E, 0x5E, 0x49);
const QColor kAccent(0x9A, 0x4B, 0x2E);

struct Entry {
    const char* command;
    const char* meaning;
};

// Each column holds exactly five entries; the layout divides the free height by five to match.
struct Column {
    const char* heading;
    Entry entries[5];
};

// What each window's commands do, in the words of the buttons themselves.
const Column kColumns[] = {
    {"开始窗口",
     {{"新建", "用模版做一本新书"},
      {"打开", "打开书本来编辑"},
      {"模版", "修改新书的模版"},
      {"看书", "在读书器里翻看"},
      {"退出", "结束程序"}}},
    {"编辑窗口",
     {{"上一页 · 下一页", "换一页来编辑"},
      {"单行 · 多行印刷", "把文字印到页上"},
      {"存储书本", "把改动存入书本"},
      {"出版新书", "书本连同读书器"},
      {"预览", "在读书器里翻看"}}},
    {"读书器",
     {{"点页面 · 拖页角", "翻到下一页或上一页"},
      {"← →  PgUp PgDn", "键盘和滚轮也能翻页"},
      {"Home · End", "回到封面 · 翻到最后"},
      {"打开书本文件", "另看一本书"},
      {"重载", "从封面重新看"}}},
};

QFont helpFont(int pixelSize, bool bold = false)
{
    // A plain sans face stays readable at these small sizes.
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Fills area top to bottom with the gradient. The 2-pixel frame is inset by 1 so the pen's whole
// width stays inside area.
void paintPaper(QPainter& painter, const QRectF& area)
{
    QLinearGradient paper(area.topLeft(), area.bottomLeft());
    paper.setColorAt(0, kPaperTop);
    paper.setColorAt(1, kPaperBottom);
    painter.fillRect(area, paper);
    painter.setPen(QPen(kFrame, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(1, 1, -1, -1));
}

// A question mark in a ring, the help sign.
void paintHelpSign(QPainter& painter, const QRectF& circle, const QColor& colour)
{
    // The ring's pen is a tenth of the circle's width but never under one pixel. The mark is 72%
    // of the height, so a 17-pixel circle gets a 12-pixel question mark.
    painter.setPen(QPen(colour, std::max(1.0, circle.width() / 10)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    QFont font = helpFont(int(circle.height() * 0.72), true);
    painter.setFont(font);
    painter.drawText(circle, Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

void PaintHelpPicture(QPainter& painter, const QRectF& area)
{
    // save and restore hand the caller's painter back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintPaper(painter, area);

    // Title band.
    const qreal margin = 10;
    // The band is 24 high, 6 below the top, inside 10-pixel side margins. The 17-pixel sign sits 3
    // down, and the title starts 24 in to clear it.
    const QRectF title(area.left() + margin, area.top() + 6, area.width() - 2 * margin, 24);
    paintHelpSign(painter, QRectF(title.left(), title.top() + 3, 17, 17), kAccent);
    painter.setFont(helpFont(15, true));
    painter.setPen(kInk);
    painter.drawText(title.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("使用说明"));
    painter.setFont(helpFont(11));
    painter.setPen(kSoftInk);
    painter.drawText(title, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Folvenn 图画电子书"));
    painter.setPen(QPen(kFrame, 1));
    // A rule 3 pixels below the band separates it from the columns.
    painter.drawLine(QPointF(title.left(), title.bottom() + 3), QPointF(title.right(), title.bottom() + 3));

    // Three columns, one per window.
    const qreal top = title.bottom() + 9;
    const qreal footer = 18;
    // Columns share the width inside the margins equally. Rows share what is left above the footer
    // after a 20-pixel heading. For a 345 by 249 area, columns are about 108 wide and rows (249 -
    // 18 - 39 - 20) / 5 = 34.4 high.
    const qreal columnWidth = (area.width() - 2 * margin) / 3;
    const qreal rowHeight = (area.bottom() - footer - top - 20) / 5;
    int index = 0;
    for (const Column& column : kColumns) {
        const qreal left = area.left() + margin + index * columnWidth;
        // A faint divider runs 4 pixels left of every column but the first.
        if (index > 0) {
            painter.setPen(QPen(QColor(0xD3, 0xC6, 0xAF), 1));
            painter.drawLine(QPointF(left - 4, top + 2), QPointF(left - 4, area.bottom() - footer - 4));
        }
        painter.setFont(helpFont(13, true));
        painter.setPen(kAccent);
        painter.drawText(QRectF(left, top, columnWidth - 8, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(column.heading));
        qreal y = top + 20;
        for (const Entry& entry : column.entries) {
            painter.setFont(helpFont(11, true));
            painter.setPen(kInk);
            painter.drawText(QRectF(left, y, columnWidth - 6, 14), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromUtf8(entry.command));
            painter.setFont(helpFont(10));
            painter.setPen(kSoftInk);
            painter.drawText(QRectF(left + 4, y + 14, columnWidth - 10, 13), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromUtf8(entry.meaning));
            y += rowHeight;
        }
        ++index;
    }

    painter.setFont(helpFont(10));
    painter.setPen(kSoftInk);
    // The hint is centred in the bottom 18 pixels, with 4 left blank below it.
    painter.drawText(QRectF(area.left(), area.bottom() - footer, area.width(), footer - 4), Qt::AlignCenter,
                     QStringLiteral("点击本图关闭"));
    painter.restore();
}

QPixmap HelpPicture(QSize size, qreal devicePixelRatio)
{
    // The pixmap holds size times the ratio in device pixels, but with its ratio set it paints in
    // size's logical units. For example, 345 by 249 at 2.0 is 690 by 498 device pixels.
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&picture);
    PaintHelpPicture(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
}

void PaintHelpButton(QPainter& painter, const QRectF& area, bool lit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-pixel antialiased outline lands on whole pixels.
    const QRectF face = area.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(lit ? kFrame : QColor(0xB5, 0xA5, 0x8B), 1));
    painter.setBrush(lit ? QColor(0xFF, 0xFD, 0xF8) : QColor(0xFB, 0xF8, 0xF1));
    painter.drawRoundedRect(face, 3, 3);
    // The sign is at most 17 high and otherwise leaves 4 pixels above and below; a 24-high button
    // gets 16. Text starts after the sign, its 6-pixel left margin and a 6-pixel gap.
    const qreal sign = std::min(area.height() - 8, 17.0);
    paintHelpSign(painter, QRectF(area.left() + 6, area.center().y() - sign / 2, sign, sign), kAccent);
    painter.setFont(helpFont(12));
    painter.setPen(kInk);
    painter.drawText(area.adjusted(sign + 12, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("帮助 · 使用说明"));
    painter.restore();
}
