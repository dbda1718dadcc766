#include "data/swfmovie.h"

#include <QtEndian>

namespace {

// SWF packs its frame rectangle as bit fields, most significant bit first.
class BitWriter {
public:
    void write(quint32 value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            current_ = quint8((current_ << 1) | ((value >> i) & 1));
            if (++used_ == 8)
                flush();
        }
    }
    QByteArray finish()
    {
        if (used_ > 0) {
            current_ = quint8(current_ << (8 - used_));
            flush();
        }
        return bytes_;
    }

private:
    void flush()
    {
        bytes_.append(char(current_));
        current_ = 0;
        used_ = 0;
    }
    QByteArray bytes_;
    quint8 current_ = 0;
    int used_ = 0;
};

void appendLe16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value & 0xFF)).append(char(value >> 8));
}

// A tag header in its short form: code in the upper ten bits, length in the lower six.
void appendTag(QByteArray& bytes, quint16 code, const QByteArray& body)
{
    appendLe16(bytes, quint16((code << 6) | body.size()));
    bytes.append(body);
}

} // namespace

QByteArray MinimalSwfMovie(int widthPixels, int heightPixels)
{
    constexpr int kTwipsPerPixel = 20;  // SWF measures in twentieths of a pixel
    constexpr int kFieldBits = 16;      // signed, wide enough for any page size in twips
    BitWriter frame;
    frame.write(kFieldBits, 5);
    frame.write(0, kFieldBits);
    frame.write(quint32(widthPixels * kTwipsPerPixel), kFieldBits);
    frame.write(0, kFieldBits);
    frame.write(quint32(heightPixels * kTwipsPerPixel), kFieldBits);

    QByteArray body = frame.finish();
    appendLe16(body, 24 << 8);  // frame rate 24.0 as 8.8 fixed point
    appendLe16(body, 1);        // one frame
    appendTag(body, 9, QByteArray("\xFF\xFF\xFF", 3));  // SetBackgroundColor white
    appendTag(body, 1, {});                             // ShowFrame
    appendTag(body, 0, {});                             // End

    QByteArray movie("FWS");
    movie.append(char(10));  // version
    const quint32 length = quint32(movie.size() + 4 + body.size());
    char lengthBytes[4];
    qToLittleEndian(length, lengthBytes);
    movie.append(lengthBytes, 4);
    return movie + body;
}
