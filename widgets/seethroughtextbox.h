#pragma once

#include <QImage>
#include <QPlainTextEdit>

#include "platform/textlayer.h"

// A borderless multi-line text box through which the picture of its parent shows: the
// background behind the text is the part of the parent's picture that lies under the box.
class SeeThroughTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit SeeThroughTextBox(QWidget* parent = nullptr);

    // Cuts the box's background from the parent's picture (natural size, top-left corner at
    // the parent's client origin). A null picture leaves the box's normal background.
    void SetTextBoxBackground(const QImage& parentPicture);
    // The lines the box shows, as wrapped on screen, each where it shows in page, an ancestor
    // of the box whose top-left corner is the page's: what printing the box puts on the page.
    TextLayer shownLines(const QWidget& page) const;
    // Where the view stands, so that what the box shows can be drawn, and the box paged,
    // from outside it.
    using QPlainTextEdit::blockBoundingGeometry;
    using QPlainTextEdit::contentOffset;
    using QPlainTextEdit::firstVisibleBlock;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Scrolling shifts the drawn pixels, background included, so the whole box is redrawn.
    void scrollContentsBy(int dx, int dy) override;

private:
    QImage background_; // owned by the box, so nothing outlives it
};
