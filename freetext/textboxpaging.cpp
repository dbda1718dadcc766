/*
 * Pages a SeeThroughTextBox up or down by one box-full. turn records the cursor's height in the
 * view. turnDown or turnUp then picks the block and line that should become the top line and
 * scrolls there through the vertical scroll bar. The cursor is stepped line by line until it is
 * back at that height. The recorded height carries over between consecutive turns; any other
 * cursor move clears it through cursorPositionChanged, so the next turn measures afresh.
 */
#include "freetext/textboxpaging.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "widgets/seethroughtextbox.h"

TextBoxPaging::TextBoxPaging(SeeThroughTextBox& box) : QObject(&box), box_(box)
{
    connect(&box, &QPlainTextEdit::cursorPositionChanged, this, [this] { lastCursorYValid_ = false; });
}

qreal TextBoxPaging::cursorTop(const QTextCursor& cursor) const
{
    const QTextBlock block = cursor.block();
    // A cursor in a block without a layout counts as being at the top.
    if (!block.isValid() || !block.layout())
        return 0;
    const qreal top = box_.blockBoundingGeometry(block).top();
    const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
    // The line's y is relative to its block, so it is added to the block's top.
    return line.isValid() ? top + line.y() : top;
}

qreal TextBoxPaging::verticalOffset() const
{
    return -box_.contentOffset().y();
}

void TextBoxPaging::showFromLine(int blockNumber, int line)
{
    // The bar's value is the first line shown; moving it scrolls the box there.
    const QTextBlock block = box_.document()->findBlockByNumber(qMax(0, blockNumber));
    // A negative block or line number is treated as 0.
    box_.verticalScrollBar()->setValue(block.firstLineNumber() + qMax(0, line));
}

qreal TextBoxPaging::turnDown(qreal lastY)
{
    const QAbstractTextDocumentLayout* layout = box_.document()->documentLayout();
    const QRectF visible = QRectF(box_.viewport()->rect()).translated(-box_.contentOffset());
    QTextBlock block = box_.firstVisibleBlock();
    QRectF bounds = layout->blockBoundingRect(block);
    qreal height = 0;
    // Block heights are added from the first shown block until the next block would pass the
    // bottom of the view.
    while (height + bounds.height() <= visible.bottom()) {
        if (!block.next().isValid())
            return visible.bottom(); // the last line is shown: the cursor goes to it
        height += bounds.height();
        block = block.next();
        bounds = layout->blockBoundingRect(block);
    }
    // The first line that is not wholly shown.
    int line = 0;
    const qreal rest = visible.bottom() - height;
    const int lineCount = block.layout()->lineCount();
    // Stops at the first line whose bottom passes what is left of the view, and never goes past
    // the block's last line.
    while (line < lineCount - 1 && block.layout()->lineAt(line).naturalTextRect().bottom() <= rest)
        ++line;
    showFromLine(block.blockNumber(), line);
    // lastY comes back unchanged, so the cursor keeps the height it had.
    return lastY;
}

qreal TextBoxPaging::turnUp(qreal lastY)
{
    const QAbstractTextDocumentLayout* layout = box_.document()->documentLayout();
    QRectF visible = QRectF(box_.viewport()->rect()).translated(-box_.contentOffset());
    // The target view is the current one moved up by one box height.
    visible.translate(0, -visible.height());
    QTextBlock block = box_.firstVisibleBlock();
    qreal height = 0;
    // Walks back through earlier blocks, subtracting their heights, until the target top is
    // reached.
    while (height >= visible.top()) {
        if (!block.previous().isValid()) {
            if (box_.verticalScrollBar()->value() == 0)
                lastY = 0; // the first line is shown: the cursor goes to it
            break;
        }
        block = block.previous();
        height -= layout->blockBoundingRect(block).height();
    }
    int line = 0;
    if (block.isValid()) {
        const qreal rest = visible.top() - height;
        const int lineCount = block.layout()->lineCount();
        while (line < lineCount && block.layout()->lineAt(line).naturalTextRect().top() < rest)
            ++line;
        // When every line of the block lies above the target top, the next block's first line
        // becomes the top, unless that block is already the first shown; in that case the block's
        // last line is used.
        if (line == lineCount) {
            if (block.next().isValid() && block.next() != box_.firstVisibleBlock()) {
                block = block.next();
                line = 0;
            } else {
                --line;
            }
        }
    }
    showFromLine(block.blockNumber(), line);
    return lastY;
}

void TextBoxPaging::turn(int step)
{
    if (step == 0)
        return;
    box_.ensureCursorVisible();
    QTextCursor cursor = box_.textCursor();
    // The height is kept relative to the top of the view, so it stays the same across scrolling.
    if (!lastCursorYValid_)
        lastCursorY_ = cursorTop(cursor) - verticalOffset();
    if (step > 0) {
        const qreal lastY = turnDown(lastCursorY_) + verticalOffset();
        // Line by line, so that the cursor keeps its place across the line.
        while (cursor.movePosition(QTextCursor::Down) && cursorTop(cursor) < lastY) {
        }
    } else {
        const qreal lastY = turnUp(lastCursorY_) + verticalOffset();
        cursor.setVisualNavigation(true);
        while (cursor.movePosition(QTextCursor::Up) && cursorTop(cursor) > lastY) {
        }
    }
    box_.setTextCursor(cursor);
    // This has to come after setTextCursor, whose cursorPositionChanged signal clears the flag.
    lastCursorYValid_ = true;
}
