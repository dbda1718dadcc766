#pragma once

#include <QStringList>

class QComboBox;

// Adds items to a list box without changing the text in its box.
void AddListItems(QComboBox* combo, const QStringList& items);

// The whole numbers from … to, counting by step, as list items.
QStringList NumberItems(int from, int to, int step = 1);
