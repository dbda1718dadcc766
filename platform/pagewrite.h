#pragma once

#include <QString>

#include "platform/jpegencoder.h"
#include "platform/status.h"

class Surface;

// Writes everything on the surface's Image to path as a JPEG of quality 80 and makes that
// page the surface's Picture, with nothing drawn over it. The file is replaced atomically.
// If the encoder fails, the page is written as a bitmap instead, which LoadPicture still
// reads, and the error says "不能保存这个图像：" with the encoder's status number.
Status WritePageImage(Surface& surface, const QString& path,
                      const JpegEncoder& encoder = defaultJpegEncoder());
