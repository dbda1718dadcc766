/*
 * Walks a JPEG's marker segments after the start-of-image marker, reading only their lengths to
 * skip them, until a frame header is found. It accepts only Huffman frames C0–C2 with 8-bit
 * samples, a nonzero size and 1, 3 or 4 components. An Adobe segment seen before the frame marks
 * 4-component data as Adobe CMYK.
 */
#include "editions/jpegframe.h"

namespace {

int byteAt(const QByteArray& bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]);
}

int wordAt(const QByteArray& bytes, qsizetype at)
{
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

} // namespace

bool ReadJpegFrame(const QByteArray& bytes, JpegFrame& frame)
{
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8)
        return false;
    frame = JpegFrame();
    qsizetype at = 2;
    // A marker and its length take four bytes, so bytes that end before a frame give false.
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF)
            return false;
        const int marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length follows
            at += 2;
            continue;
        }
        // The length counts its own two bytes. For example, length 17 at offset 20 puts the data
        // at 24…38 and the next marker at 39.
        const qsizetype length = wordAt(bytes, at + 2);
        const qsizetype segment = at + 4;
        if (length < 2 || segment + length - 2 > bytes.size())
            return false;
        if (marker == 0xEE && length >= 7 && bytes.mid(segment, 5) == "Adobe")
            frame.adobeCmyk = true;
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            if (length < 8)
                return false;
            frame.height = wordAt(bytes, segment + 1);
            frame.width = wordAt(bytes, segment + 3);
            frame.components = byteAt(bytes, segment + 5);
            frame.adobeCmyk = frame.adobeCmyk && frame.components == 4;
            return byteAt(bytes, segment) == 8 && frame.width > 0 && frame.height > 0 &&
                   (frame.components == 1 || frame.components == 3 || frame.components == 4);
        }
        // Any other frame, or the scan or the end before a frame.
        if ((marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) ||
            marker == 0xDA || marker == 0xD9)
            return false;
        at = segment + length - 2;
    }
    return false;
}
