#pragma once

#include <QtGlobal>

// Colour i (0 … 255) of the preview's gradient from one RGB colour to another: each channel
// (255 − i)/255 of the first plus i/255 of the second, rounded, then reduced by the step.
qint32 GradientColour(qint32 from, qint32 to, int i, int step);
