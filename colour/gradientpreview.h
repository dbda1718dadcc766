#pragma once

#include <QtGlobal>

class Surface;

// Draws the gradient from one colour to the other over the preview, a column per colour
// (256 at most), reduced by the step, then a scale over it that inverts what lies under it.
void DrawGradientPreview(Surface& preview, qint32 from, qint32 to, int step);
