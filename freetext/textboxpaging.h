#pragma once

#include <QObject>
#include <QTextCursor>

class SeeThroughTextBox;

// Turns a text box by one box-full, as its own Page Down and Page Up keys do: down, the first
// line not wholly shown comes to the top; up, the view goes back one box height. The cursor
// follows at the height it had when the turning began.
class TextBoxPaging : public QObject {
    Q_OBJECT

public:
    explicit TextBoxPaging(SeeThroughTextBox& box);

    // One box-full down for a positive step, up for a negative one.
    void turn(int step);

private:
    // The cursor's top relative to the first block shown.
    qreal cursorTop(const QTextCursor& cursor) const;
    qreal verticalOffset() const;
    void showFromLine(int blockNumber, int line);
    // Where the view goes, and the height the cursor is moved to (in view coordinates).
    qreal turnDown(qreal lastY);
    qreal turnUp(qreal lastY);

    SeeThroughTextBox& box_;
    // The cursor's height when a run of turns began; any other cursor move ends the run.
    qreal lastCursorY_ = 0;
    bool lastCursorYValid_ = false;
};
