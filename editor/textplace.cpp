#include "editor/textplace.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "widgets/controlplacement.h"

namespace {

// The line edit's own fixed margins around its text line.
constexpr int kHorizontalMargin = 2;

// Where the box draws its text line, in the box: as its paint does, from the style's contents
// rectangle, the text margins and the line vertically centred.
QPoint textCorner(const QLineEdit& box)
{
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.rect = box.rect();
    frame.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents =
        box.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &box).marginsRemoved(box.textMargins());
    const QFontMetrics metrics = box.fontMetrics();
    const int lineHeight = std::max(metrics.boundingRect(box.text()).height(), metrics.height());
    return {contents.x() + kHorizontalMargin, contents.y() + (contents.height() - lineHeight + 1) / 2};
}

} // namespace

QPoint TextCornerOnPage(const QLineEdit& box, const QWidget& pageView)
{
    const QPoint corner = pageView.mapFrom(box.window(), box.mapTo(box.window(), textCorner(box)));
    return corner * kTwipsPerPixel;
}
