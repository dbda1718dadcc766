#pragma once

#include <QImage>

// The pickers' 19 × 256 hue strip: red at the top, then magenta, blue, cyan, green, yellow
// and red again at the bottom, at full saturation and brightness.
QImage HueStripPicture();
