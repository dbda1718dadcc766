/*
 * Draws the help window's guide picture: a vertical paper gradient with a frame, a title band,
 * three columns of command and meaning pairs taken from kColumns, and a footer line. The table
 * holds only source texts marked with QT_TRANSLATE_NOOP; each is translated at draw time under the
 * same "HelpPicture" context, and a text with no translation is drawn as it stands.
 * PaintHelpPicture draws into any painter and area, saving and restoring the painter's state
 * around its own settings, and HelpPicture wraps it into a pixmap for one device pixel ratio.
 */
#include "app/helppicture.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/helpsign.h"

namespace {

// Colours at the top and the bottom edge of the paper gradient.
const QColor kPaperTop(0xFB, 0xF7, 0xEE);
const QColor kPaperBottom(0xEF, 0xE7, 0xD6);

// One row of a column: the command label and the line under it that says what it does.
struct Entry {
    const char* command;
    const char* meaning;
};

// The layout divides the column height into five rows, matching the size of entries, and the
// drawing loop draws every one of the five.
struct Column {
    const char* heading;
    Entry entries[5];
};

// What each window's commands do, in the words of the buttons themselves.
const Column kColumns[] = {
    {QT_TRANSLATE_NOOP("HelpPicture", "开始窗口"),
     {{QT_TRANSLATE_NOOP("HelpPicture", "新建"), QT_TRANSLATE_NOOP("HelpPicture", "用模版做一本新书")},
      {QT_TRANSLATE_NOOP("HelpPicture", "打开"), QT_TRANSLATE_NOOP("HelpPicture", "打开书本来编辑")},
      {QT_TRANSLATE_NOOP("HelpPicture", "模版"), QT_TRANSLATE_NOOP("HelpPicture", "修改新书的模版")},
      {QT_TRANSLATE_NOOP("HelpPicture", "看书"), QT_TRANSLATE_NOOP("HelpPicture", "在读书器里翻看")},
      {QT_TRANSLATE_NOOP("HelpPicture", "退出"), QT_TRANSLATE_NOOP("HelpPicture", "结束程序")}}},
    {QT_TRANSLATE_NOOP("HelpPicture", "编辑窗口"),
     {{QT_TRANSLATE_NOOP("HelpPicture", "上一页 · 下一页"), QT_TRANSLATE_NOOP("HelpPicture", "换一页来编辑")},
      {QT_TRANSLATE_NOOP("HelpPicture", "单行 · 多行印刷"), QT_TRANSLATE_NOOP("HelpPicture", "把文字印到页上")},
      {QT_TRANSLATE_NOOP("HelpPicture", "存储书本"), QT_TRANSLATE_NOOP("HelpPicture", "把改动存入书本")},
      {QT_TRANSLATE_NOOP("HelpPicture", "出版新书"), QT_TRANSLATE_NOOP("HelpPicture", "书本连同读书器")},
      {QT_TRANSLATE_NOOP("HelpPicture", "预览"), QT_TRANSLATE_NOOP("HelpPicture", "在读书器里翻看")}}},
    {QT_TRANSLATE_NOOP("HelpPicture", "读书器"),
     {{QT_TRANSLATE_NOOP("HelpPicture", "点页面 · 拖页角"), QT_TRANSLATE_NOOP("HelpPicture", "翻到下一页或上一页")},
      {"← →  PgUp PgDn", QT_TRANSLATE_NOOP("HelpPicture", "键盘和滚轮也能翻页")},
      {"Home · End", QT_TRANSLATE_NOOP("HelpPicture", "回到封面 · 翻到最后")},
      {QT_TRANSLATE_NOOP("HelpPicture", "打开书本文件"), QT_TRANSLATE_NOOP("HelpPicture", "另看一本书")},
      {QT_TRANSLATE_NOOP("HelpPicture", "重载"), QT_TRANSLATE_NOOP("HelpPicture", "从封面重新看")}}},
};

void paintPaper(QPainter& painter, const QRectF& area)
{
    // The gradient runs from the top-left to the bottom-left corner, so the colour changes only
    // with height.
    QLinearGradient paper(area.topLeft(), area.bottomLeft());
    paper.setColorAt(0, kPaperTop);
    paper.setColorAt(1, kPaperBottom);
    painter.fillRect(area, paper);
    painter.setPen(QPen(kHelpFrame, 2));
    painter.setBrush(Qt::NoBrush);
    // Inset by one pixel so the 2-pixel pen, centred on the rectangle's edge, falls inside area
    // rather than being half clipped.
    painter.drawRect(area.adjusted(1, 1, -1, -1));
}

} // namespace

void PaintHelpPicture(QPainter& painter, const QRectF& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintPaper(painter, area);

    // Title band.
    const qreal margin = 10;
    // A band 24 high starting 6 below the top, inset by margin on both sides; its bottom is 30
    // below area's top.
    const QRectF title(area.left() + margin, area.top() + 6, area.width() - 2 * margin, 24);
    // A 17×17 sign at the band's left, 3 down in the 24-high band; the title text starts 24 in so
    // it clears the sign.
    PaintHelpSign(painter, QRectF(title.left(), title.top() + 3, 17, 17), kHelpAccent);
    painter.setFont(HelpFont(15, true));
    painter.setPen(kHelpInk);
    painter.drawText(title.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("HelpPicture", "使用说明"));
    painter.setFont(HelpFont(11));
    painter.setPen(kHelpSoftInk);
    // Drawn in the same band as the title, right-aligned, so the two share one line.
    painter.drawText(title, Qt::AlignRight | Qt::AlignVCenter, QCoreApplication::translate("HelpPicture", "Folvenn 图画电子书"));
    painter.setPen(QPen(kHelpFrame, 1));
    // Rule 3 pixels under the band.
    painter.drawLine(QPointF(title.left(), title.bottom() + 3), QPointF(title.right(), title.bottom() + 3));

    // Three columns, one per window.
    const qreal top = title.bottom() + 9;
    const qreal footer = 18;
    // With area 345 wide: (345 − 20) / 3 ≈ 108.3 per column. With area 248 high and top 39:
    // rowHeight = (248 − 18 − 39 − 20) / 5 = 34.2; the 20 is the heading line above the rows.
    const qreal columnWidth = (area.width() - 2 * margin) / 3;
    const qreal rowHeight = (area.bottom() - footer - top - 20) / 5;
    int index = 0;
    for (const Column& column : kColumns) {
        const qreal left = area.left() + margin + index * columnWidth;
        // Separators only between columns, 4 pixels left of each column, in the gap left because
        // the text rectangles are narrower than columnWidth.
        if (index > 0) {
            painter.setPen(QPen(QColor(0xD3, 0xC6, 0xAF), 1));
            painter.drawLine(QPointF(left - 4, top + 2), QPointF(left - 4, area.bottom() - footer - 4));
        }
        painter.setFont(HelpFont(13, true));
        painter.setPen(kHelpAccent);
        painter.drawText(QRectF(left, top, columnWidth - 8, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         QCoreApplication::translate("HelpPicture", column.heading));
        qreal y = top + 20;
        for (const Entry& entry : column.entries) {
            painter.setFont(HelpFont(11, true));
            painter.setPen(kHelpInk);
            painter.drawText(QRectF(left, y, columnWidth - 6, 14), Qt::AlignLeft | Qt::AlignVCenter,
                             QCoreApplication::translate("HelpPicture", entry.command));
            painter.setFont(HelpFont(10));
            painter.setPen(kHelpSoftInk);
            // The meaning is indented 4 and sits 14 below the command, 13 high, so a row draws 27
            // pixels of text; a rowHeight under 27 makes rows overlap.
            painter.drawText(QRectF(left + 4, y + 14, columnWidth - 10, 13), Qt::AlignLeft | Qt::AlignVCenter,
                             QCoreApplication::translate("HelpPicture", entry.meaning));
            y += rowHeight;
        }
        ++index;
    }

    painter.setFont(HelpFont(10));
    painter.setPen(kHelpSoftInk);
    // Footer text sits in the bottom 18 pixels that rowHeight left free.
    painter.drawText(QRectF(area.left(), area.bottom() - footer, area.width(), footer - 4), Qt::AlignCenter,
                     QCoreApplication::translate("HelpPicture", "点击本图关闭"));
    // Pairs with the save above, so the caller's pen, font and hints come back.
    painter.restore();
}

QPixmap HelpPicture(QSize size, qreal devicePixelRatio)
{
    // Allocated in device pixels (size 300×200 at ratio 2 gives 600×400), then marked with the
    // ratio so the painter works in the logical 300×200; no fill is needed first because
    // paintPaper covers the whole area.
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&picture);
    PaintHelpPicture(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
}
