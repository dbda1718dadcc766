#pragma once

#include <QLabel>

// A one-line label that ends its text in "…" when the text is wider than the label, and shows
// the whole text as its tip then. text() stays the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    // What the label shows at its present width: the text on one line, cut short if it must be.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
