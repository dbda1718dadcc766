#pragma once

#include <QColor>

// Colour values are signed 32-bit integers: R + 256 * G + 65536 * B for an RGB colour,
// or 0x80000000 | n for system colour n.
QColor ColourValueToQColor(qint32 value);
qint32 QColorToColourValue(const QColor& color);

// The system colours a colour value can name, numbered as the values number them.
enum class SystemColour : quint32 {
    ScrollBar, Desktop, ActiveCaption, InactiveCaption, Menu, Window, WindowFrame, MenuText,
    WindowText, CaptionText, ActiveBorder, InactiveBorder, ApplicationWorkspace, Highlight,
    HighlightText, ButtonFace, ButtonShadow, GreyText, ButtonText, InactiveCaptionText,
    ButtonHighlight, DarkShadow3D, Light3D, TooltipText, TooltipBackground, Unused, HotLight,
    GradientActiveCaption, GradientInactiveCaption, MenuHighlight, MenuBar,
};

// The colour value that names a system colour.
constexpr qint32 SystemColourValue(SystemColour colour)
{
    return qint32(0x80000000u | quint32(colour));
}

// A system colour as the usual light theme shows it.
QColor LightThemeColour(SystemColour colour);
