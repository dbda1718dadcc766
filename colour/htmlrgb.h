#pragma once

#include <QtGlobal>

// A colour as the web writes it, 0xRRGGBB, as a colour value (R in the low byte), so that
// tables can be written in the familiar form.
constexpr qint32 HtmlRgb(quint32 rrggbb)
{
    return static_cast<qint32>(((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16));
}
