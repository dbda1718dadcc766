#pragma once

#include <QtGlobal>
#include <array>

// The reduction steps of the picker's depth options "24位色" (none), "16位色" and
// "网页基本色" (web-safe colours), in the order of its option buttons.
inline constexpr std::array<qint16, 3> ColourSteps = {1, 8, 51};

// A channel 0 … 255 on the step's grid (multiples of the step below 255, and 255 itself),
// rounded down, except that the channels just below 255 go up to it.
int ReduceChannel(int channel, int step);
// ReduceChannel on R, G and B; the top byte is dropped.
qint32 ReduceColour(qint32 value, int step);
