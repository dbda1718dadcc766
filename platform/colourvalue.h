#pragma once

#include <QColor>

// Colour values are signed 32-bit integers: R + 256 * G + 65536 * B for an RGB colour,
// or 0x80000000 | n for system colour n.
QColor ColourValueToQColor(qint32 value);
qint32 QColorToColourValue(const QColor& color);
