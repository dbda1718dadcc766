#pragma once

#include <QtGlobal>
#include <array>

// The picker's "PC / MAC" palette in display order; the picker fills its 16 columns of 14
// cells column by column. It holds each web-safe colour (channels 0, 51, 102, 153, 204, 255)
// once, and white again at the foot of columns 9 to 16.
extern const std::array<qint32, 224> PcMacPalette;
