#include "platform/qtjpegencoder.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

// Failures carry fixed status numbers (1 a generic error, 2 an invalid parameter,
// 13 an unknown format), so the numbers in messages keep one meaning.
int errorStatusOf(QImageWriter::ImageWriterError error)
{
    constexpr int genericError = 1;
    constexpr int invalidParameter = 2;
    constexpr int unknownImageFormat = 13;
    switch (error) {
    case QImageWriter::InvalidImageError:
        return invalidParameter;
    case QImageWriter::UnsupportedFormatError:
        return unknownImageFormat;
    default:
        return genericError;
    }
}

} // namespace

bool QtJpegEncoder::encode(const QImage& image, int quality, QByteArray& out, int& errorStatus) const
{
    out.clear();
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(quality);
    if (writer.write(image))
        return true;
    errorStatus = errorStatusOf(writer.error());
    out.clear();
    return false;
}
