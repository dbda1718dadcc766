#include "colour/bmp24.h"

#include <QtEndian>

#include "platform/atomicfile.h"

namespace {

constexpr int headerSize = 54;
constexpr int infoHeaderSize = 40;
constexpr int pixelsPerMetre = 3780; // 96 dots per inch

void Put16(QByteArray& bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void Put32(QByteArray& bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

} // namespace

Status WriteBmp24(const QImage& picture, const QString& path)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // The format pads each row to four bytes; rows a multiple of four pixels wide, like the
    // 256-pixel gradient palette's, need none.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const int dataSize = rowSize * height;

    QByteArray bytes(headerSize + dataSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, headerSize + dataSize);
    Put32(bytes, 10, headerSize);
    Put32(bytes, 14, infoHeaderSize);
    Put32(bytes, 18, width);
    Put32(bytes, 22, height);
    Put16(bytes, 26, 1);  // planes
    Put16(bytes, 28, 24); // bits per pixel; compression at 30 stays 0
    Put32(bytes, 34, dataSize);
    Put32(bytes, 38, pixelsPerMetre);
    Put32(bytes, 42, pixelsPerMetre);

    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(height - 1 - y));
        char* out = bytes.data() + headerSize + y * rowSize;
        for (int x = 0; x < width; ++x) {
            *out++ = char(qBlue(line[x]));
            *out++ = char(qGreen(line[x]));
            *out++ = char(qRed(line[x]));
        }
    }
    return WriteFileAtomically(path, bytes);
}
