/*
 * A frameless text box without scroll bars that paints, under its text, the part of its parent's
 * picture it covers.
 */
#include "platform/seethroughtextbox.h"

#include <QPainter>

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
    // geometry() is in parent coordinates, so the cut matches where the box sits; after a move or
    // resize it must be set again.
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
    // Scrolling shifts viewport pixels, so a full repaint keeps the background fixed under moving
    // text.
    viewport()->update();
}
