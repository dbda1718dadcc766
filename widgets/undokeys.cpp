/*
 * Watches the text-entry children of a window and decides, when an undo or redo key arrives as a
 * ShortcutOverride, whether the box keeps it or the window's shortcut gets it. undoKeyOf sorts a
 * key into undo, redo or neither; hasOwnEdit asks the box, or an editable combo's line edit,
 * whether it is writable and has that step available.
 */
#include "widgets/undokeys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

enum class UndoKey { None, Undo, Redo };

UndoKey undoKeyOf(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Undo))
        return UndoKey::Undo;
    const QKeyCombination combination = key.keyCombination();
    // Ctrl+Y and Ctrl+Shift+Z count as redo even on a platform whose standard Redo sequence is
    // only one of them.
    if (key.matches(QKeySequence::Redo) || combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
        || combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))
        return UndoKey::Redo;
    return UndoKey::None;
}

// Whether the text box has an edit of its own for the key.
bool hasOwnEdit(const QObject* box, UndoKey key)
{
    const bool undo = key == UndoKey::Undo;
    // An editable combo box has the focus for its edit field and hands it the keys.
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        box = combo->lineEdit();
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return !line->isReadOnly() && (undo ? line->isUndoAvailable() : line->isRedoAvailable());
    const QTextDocument* document = nullptr;
    bool readOnly = true;
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) {
        document = plain->document();
        readOnly = plain->isReadOnly();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(box)) {
        document = rich->document();
        readOnly = rich->isReadOnly();
    }
    return document && !readOnly && (undo ? document->isUndoAvailable() : document->isRedoAvailable());
}

} // namespace

UndoKeys::UndoKeys(QWidget* window, const QList<QWidget*>& neverBlocking)
    : QObject(window), neverBlocking_(neverBlocking)
{
    // Only children that exist now are watched; boxes added later get no filter.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QTextEdit*>(child)
            || qobject_cast<QComboBox*>(child))
            child->installEventFilter(this);
    }
}

bool UndoKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const UndoKey key = undoKeyOf(*static_cast<QKeyEvent*>(event));
    if (key == UndoKey::None)
        return false;
    // Returning false leaves the event untouched, so the box handles the override as usual and
    // keeps the key.
    if (!neverBlocking_.contains(watched) && hasOwnEdit(watched, key))
        return false;
    // Not accepted: the key goes on to the window's shortcut.
    event->ignore();
    // Returning true stops the event reaching the box, so the box cannot accept the override.
    return true;
}
