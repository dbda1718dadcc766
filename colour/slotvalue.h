#pragma once

#include <QVariant>

// The colour of a remembered slot from the value the settings store holds: decimal text of a
// 32-bit integer. Anything else, a missing value included, reads as white.
qint32 SlotValueToColour(const QVariant& stored);
