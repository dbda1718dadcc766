#pragma once

#include <QtGlobal>

// The editor's values that its two text panels share; the editor's load sets them.
struct PanelValues {
    qint16 printFontSize = 0; // points, for all three stamps
    qint16 wrapWidth = 0;     // the widest imported line, in GBK bytes
};
