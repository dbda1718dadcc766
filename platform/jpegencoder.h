#pragma once

#include <QByteArray>
#include <QImage>

// Turns an image into JPEG bytes. On failure errorStatus is a non-zero number
// that the error message shows.
class JpegEncoder {
public:
    virtual ~JpegEncoder() = default;
    virtual bool encode(const QImage& image, int quality, QByteArray& out, int& errorStatus) const = 0;
};

// The encoder the program writes pages with.
const JpegEncoder& defaultJpegEncoder();
