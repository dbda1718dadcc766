/*
 * Hands out one Qt-based JPEG encoder, made on first call and then kept.
 */
#include "platform/jpegencoder.h"

#include "platform/qtjpegencoder.h"

const JpegEncoder& defaultJpegEncoder()
{
    static const QtJpegEncoder encoder;
    return encoder;
}
