#pragma once

#include <QRect>
#include <QString>

// What sets the two pickers apart: their caption, size and the places of the visible
// controls, in twips.
struct ColourPickerLayout {
    QString caption;
    QSize client;
    QPoint palette;
    QPoint hueStrip;
    QRect preview;
    int buttonsLeft[3]; // pick, cancel, confirm
};
