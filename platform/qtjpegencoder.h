#pragma once

#include "platform/jpegencoder.h"

// JPEG through Qt's image writer.
class QtJpegEncoder : public JpegEncoder {
public:
    bool encode(const QImage& image, int quality, QByteArray& out, int& errorStatus) const override;
};
