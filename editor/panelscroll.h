#pragma once

#include <QStringList>

// The multi-line panel's window onto its imported lines: the line its first box shows and
// where the scroll thumb stands on its track. Thumb positions are twips in the panel.
class PanelScroll {
public:
    static constexpr int kBoxCount = 11;
    static constexpr qsizetype kMaxLines = 15001; // slots 0 … 15000
    static constexpr double kTrackTop = 120;
    static constexpr double kTrackBottom = 3720;

    int lastBoxIndex = 0; // the editor's load sets it to 10

    const QStringList& lines() const { return lines_; }
    qsizetype lineCount() const { return lines_.size(); }
    int firstShownLine() const { return first_; }
    double thumbTop() const { return thumbTop_; }

    // Stores the first kMaxLines of lines in place of the last import's and returns how many
    // did not fit. The shown line and the thumb stay where they are.
    qsizetype load(QStringList lines);
    // The texts of the boxes with the first box at line `first`: empty past the stored lines
    // and past lastBoxIndex.
    QStringList boxesFrom(qsizetype first) const;

    // The scroll commands. Each returns whether the boxes are to be refilled from
    // firstShownLine; with nothing stored the thumb never moves.
    bool lineUp();
    bool lineDown();
    bool pageUp();
    bool pageDown();
    // Moves the thumb by dy, within the track, and shows the line its place stands for.
    bool dragThumb(double dy);
    void thumbToTop() { thumbTop_ = kTrackTop; }

private:
    double step() const { return (kTrackBottom - kTrackTop) / double(lines_.size()); }
    // The thumb's last page-sized stretch is out of reach of the downward commands.
    bool canMoveDown() const { return thumbTop_ < kTrackBottom - (lastBoxIndex + 1) * step(); }

    QStringList lines_;
    int first_ = 0;
    double thumbTop_ = kTrackTop;
};
