#pragma once

#include <QRect>
#include <QString>

// What sets the two pickers apart: their caption, size and the places of the visible
// controls, in twips.
struct ColorPickerLayout {
    QString caption;
    QSize client;
    QPoint pcMain;
    QPoint pcVertical;
    QRect lbColor;
    int buttonsLeft[3]; // btPick, Command1, btExit
};
