/*
 * Fills combo lists without losing the typed text, and builds number lists.
 */
#include "widgets/listitems.h"

#include <QComboBox>

void AddListItems(QComboBox* combo, const QStringList& items)
{
    const QString text = combo->currentText();
    combo->addItems(items);
    // Adding the first items to an empty list selects one and replaces the box text, so the saved
    // text is put back.
    combo->setEditText(text);
}

QStringList NumberItems(int from, int to, int step)
{
    QStringList list;
    for (int n = from; n <= to; n += step)
        list << QString::number(n);
    return list;
}
