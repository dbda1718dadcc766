#pragma once

#include <QImage>
#include <QString>

#include "platform/status.h"

// Writes the picture as an uncompressed 24-bit Windows bitmap in one piece: the 54-byte
// header (3780 pixels per metre both ways), then the rows bottom-up, blue, green, red.
Status WriteBmp24(const QImage& picture, const QString& path);
