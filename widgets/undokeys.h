#pragma once

#include <QList>
#include <QObject>

class QWidget;

// Gives a window's own undo and redo shortcuts (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z) the keys
// whenever the focused text box has no edit of its own to take back or bring again: a text
// box would otherwise swallow them with nothing to do. Boxes listed as never blocking give the
// keys up even with an edit of their own.
class UndoKeys : public QObject {
public:
    UndoKeys(QWidget* window, const QList<QWidget*>& neverBlocking);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> neverBlocking_;
};
