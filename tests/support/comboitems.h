#pragma once

#include <QComboBox>
#include <QStringList>

// The items of a list box, in order.
inline QStringList itemsOf(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}
