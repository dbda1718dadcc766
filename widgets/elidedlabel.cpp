/*
 * Paints the label's text as one line, cut on the right with an ellipsis to fit the contents
 * width, in the style's colours.
 */
#include "widgets/elidedlabel.h"

#include <QPainter>
#include <QStyle>

QString ElidedLabel::shownText() const
{
    // Newlines become spaces, so a multi-line text is measured and drawn as a single line.
    const QString line = QString(text()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}
