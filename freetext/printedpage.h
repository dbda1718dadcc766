#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTextBlock>

class QTextDocument;

// What a plain text box over the page shows, as values: its document as the box has laid it
// out, the first block in view and where that block's corner lies, and the text area on the page.
struct ShownText {
    const QTextDocument* document = nullptr;
    QTextBlock firstBlock;
    QPointF offset;   // the first block's corner in the text area
    QRect area;       // the text area on the page
    QColor colour;    // the text's colour
    int cursorWidth = 1;
};

// The page as the free-text printer prints it: the page picture stretched over the page, the
// picture's part under the text area at its natural size behind the text, and the text as the
// box shows it, clipped to the text area. Without a picture the page takes the window colour
// and the text area the text box's base colour, as the widgets showed them.
QImage PrintedPage(const QImage& pagePicture, QSize pageSize, const ShownText& text);
