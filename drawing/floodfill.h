#pragma once

#include <QImage>
#include <QPoint>

// The connected area (four neighbours) of pixels that have exactly the colour of the pixel
// at start, painted in ink on an otherwise transparent image of the source's size.
// A start outside the source gives an empty (fully transparent) layer.
QImage FloodFill(const QImage& source, QPoint start, QRgb ink);
