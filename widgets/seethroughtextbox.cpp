/*
 * Builds a plain text box that draws a slice of its parent's picture under its text and reports
 * its visible wrapped lines as placed text for printing. SetTextBoxBackground cuts the slice,
 * paintEvent draws it before the base class paints the text, and scrolling repaints the whole
 * viewport. shownLines walks the layout lines from the first visible block, trims each to its
 * words and maps it onto the page.
 */
#include "widgets/seethroughtextbox.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

SeeThroughTextBox::SeeThroughTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void SeeThroughTextBox::SetTextBoxBackground(const QImage& parentPicture)
{
    if (parentPicture.isNull())
        return;
    // The slice is cut at the box's present geometry, so after a move or resize the old slice
    // stays until this is called again.
    background_ = parentPicture.copy(geometry());
    // The background is drawn under the text, never filled over it.
    viewport()->setAutoFillBackground(false);
    viewport()->update();
}

void SeeThroughTextBox::paintEvent(QPaintEvent* event)
{
    if (!background_.isNull()) {
        QPainter painter(viewport());
        painter.drawImage(0, 0, background_);
    }
    QPlainTextEdit::paintEvent(event);
}

void SeeThroughTextBox::scrollContentsBy(int dx, int dy)
{
    QPlainTextEdit::scrollContentsBy(dx, dy);
    viewport()->update();
}

TextLayer SeeThroughTextBox::shownLines(const QWidget& page) const
{
    TextLayer lines;
    const QRect pageRect(QPoint(), page.size());
    // Clipping to the viewport's area on the page cuts lines that are partly scrolled out to what
    // shows.
    const QRect shown = QRect(viewport()->mapTo(&page, QPoint()), viewport()->size()) & pageRect;
    const QColor colour = palette().color(QPalette::Text);
    // The loop runs on to the last block; lines below the view fall outside shown and are dropped
    // by the empty check.
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QPointF blockCorner = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
        const QTextLayout* layout = block.layout();
        for (int n = 0; layout && n < layout->lineCount(); ++n) {
            const QTextLine line = layout->lineAt(n);
            const QString text = block.text().mid(line.textStart(), line.textLength());
            const auto [first, end] = WordsIn(text);
            if (first == end)
                continue;
            // cursorToX gives x within the block, so the rectangle spans only from the first word
            // to the end position, not the leading or trailing blank.
            const qreal left = line.cursorToX(line.textStart() + int(first));
            const qreal right = line.cursorToX(line.textStart() + int(end));
            const QRectF inBox(blockCorner + QPointF(left, line.y()), QSizeF(right - left, line.height()));
            const QRect onPage = QRect(viewport()->mapTo(&page, inBox.topLeft().toPoint()), inBox.size().toSize()) & shown;
            if (onPage.isEmpty())
                continue;
            lines.append({text.mid(first, end - first), onPage, PrintedLine::Direction::Across, font().family(),
                          font().pointSizeF(), colour});
        }
    }
    return lines;
}
