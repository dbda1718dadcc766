#include "editor/panelscroll.h"

#include <algorithm>
#include <cmath>

qsizetype PanelScroll::load(QStringList lines)
{
    const qsizetype left = std::max<qsizetype>(lines.size() - kMaxLines, 0);
    lines.resize(lines.size() - left);
    lines_ = std::move(lines);
    return left;
}

QStringList PanelScroll::boxesFrom(qsizetype first) const
{
    QStringList boxes;
    for (int box = 0; box < kBoxCount; ++box) {
        const qsizetype line = first + box;
        boxes.append(box <= lastBoxIndex && line < lines_.size() ? lines_[line] : QString());
    }
    return boxes;
}

bool PanelScroll::lineUp()
{
    if (lines_.isEmpty())
        return false;
    thumbTop_ = std::max(thumbTop_ - step(), kTrackTop);
    first_ = std::max(first_ - 1, 0);
    return true;
}

bool PanelScroll::lineDown()
{
    if (lines_.isEmpty() || !canMoveDown())
        return false;
    thumbTop_ += step();
    first_ += 1;
    return true;
}

// The page commands move the thumb by one step only, while the text moves a whole page.
bool PanelScroll::pageUp()
{
    if (!lines_.isEmpty())
        thumbTop_ = std::max(thumbTop_ - step(), kTrackTop);
    first_ = std::max(first_ - (lastBoxIndex + 1), 0);
    return true;
}

bool PanelScroll::pageDown()
{
    if (!lines_.isEmpty()) {
        if (!canMoveDown())
            return false;
        thumbTop_ += step();
    }
    first_ += lastBoxIndex + 1;
    return true;
}

bool PanelScroll::dragThumb(double dy)
{
    if (lines_.isEmpty())
        return false;
    thumbTop_ = std::clamp(thumbTop_ + dy, kTrackTop, kTrackBottom);
    // (top − 120) ÷ ((330 − L) ÷ (count ÷ L)), rearranged so that whole numbers stay exact;
    // the bottom of the track stands for 1.125 × count, past the stored lines.
    const double count = double(lines_.size());
    first_ = int(std::floor((thumbTop_ - kTrackTop) * count / (lastBoxIndex * (330.0 - lastBoxIndex))));
    return true;
}
