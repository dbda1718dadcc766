/*
 * Renders the image a print produces. The page is filled with the window colour and the page
 * picture stretched over it. The picture's own pixels under the text area are then drawn again at
 * natural size, and the box's visible blocks are laid out on top, starting from the first shown
 * block at the box's offset and clipped as the box clips them.
 */
#include "freetext/printedpage.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTextDocument>
#include <QTextLayout>

namespace {

void drawText(QPainter& painter, const ShownText& text)
{
    const QRect area(QPoint(), text.area.size());
    QPointF offset = text.offset;
    // Like the box: the right margin is kept clear of the text's overhang.
    const qreal widest = qMax(qreal(area.width()), text.document->documentLayout()->documentSize().width());
    QRect clip = area;
    clip.setRight(qMin(clip.right(), int(offset.x() + widest - text.document->documentMargin() + text.cursorWidth)));
    painter.setClipRect(clip);
    painter.setBrushOrigin(offset);
    painter.setPen(text.colour);
    // Blocks are drawn from the first shown one downward, each moving the offset by its height,
    // until the offset passes the bottom of the area.
    for (QTextBlock block = text.firstBlock; block.isValid(); block = block.next()) {
        const QRectF bounds = text.document->documentLayout()->blockBoundingRect(block).translated(offset);
        // Only visible blocks that overlap the clip vertically are drawn; the others still move
        // the offset down.
        if (block.isVisible() && bounds.bottom() >= clip.top() && bounds.top() <= clip.bottom())
            block.layout()->draw(&painter, offset, {}, clip);
        offset.ry() += bounds.height();
        if (offset.y() > area.height())
            break;
    }
}

} // namespace

QImage PrintedPage(const QImage& pagePicture, QSize pageSize, const ShownText& text)
{
    // RGB32 has no alpha, and the fill gives every pixel a colour before any picture is drawn.
    QImage page(pageSize, QImage::Format_RGB32);
    const QPalette colours = QGuiApplication::palette();
    page.fill(colours.color(QPalette::Window));
    QPainter painter(&page);
    if (!pagePicture.isNull()) {
        painter.drawImage(QRect(QPoint(), pageSize),
                          pagePicture.scaled(pageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // From here on (0,0) is the text area's corner, the same origin the box's offset uses.
    painter.translate(text.area.topLeft());
    const QRect area(QPoint(), text.area.size());
    if (pagePicture.isNull())
        painter.fillRect(area, colours.color(QPalette::Base));
    else
        painter.drawImage(0, 0, pagePicture.copy(text.area));
    if (text.document)
        drawText(painter, text);
    return page;
}
