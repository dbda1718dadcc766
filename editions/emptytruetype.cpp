#include "editions/emptytruetype.h"

#include <QDataStream>
#include <QIODevice>
#include <utility>
#include <vector>

namespace {

constexpr qint16 kUnitsPerEm = 1000;
constexpr qint16 kAscender = 800;
constexpr qint16 kDescender = -200;
constexpr quint16 kGlyphs = 2; // .notdef and the empty glyph every character is shown as
// 2026-01-01 in seconds since 1904, as TrueType counts: one date, so that every edition
// carries the same font.
constexpr qint64 kMade = 3850070400;

// A table's bytes written big-endian, as TrueType has them.
template <typename Fill>
QByteArray table(Fill fill)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    fill(out);
    return bytes;
}

quint32 checksum(const QByteArray& bytes)
{
    quint32 sum = 0;
    for (qsizetype n = 0; n < bytes.size(); n += 4) {
        quint32 word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = (word << 8) | quint8(n + k < bytes.size() ? bytes[n + k] : 0);
        sum += word;
    }
    return sum;
}

} // namespace

QByteArray EmptyTrueTypeFont()
{
    const QByteArray head = table([](QDataStream& out) {
        out << quint32(0x00010000) << quint32(0x00010000); // version, font revision
        out << quint32(0);                                   // checksum adjustment, set below
        out << quint32(0x5F0F3CF5);                          // magic number
        out << quint16(3) << quint16(kUnitsPerEm);           // baseline and left side bearing at 0
        out << kMade << kMade;                               // created, modified
        out << qint16(0) << qint16(0) << qint16(0) << qint16(0); // no outline: an empty box
        out << quint16(0) << quint16(8);                     // style, smallest readable size
        out << qint16(2) << qint16(0) << qint16(0);          // direction hint, short loca, glyf format
    });
    const QByteArray hhea = table([](QDataStream& out) {
        out << quint32(0x00010000) << kAscender << kDescender << qint16(0); // version, line gap 0
        out << quint16(kUnitsPerEm) << qint16(0) << qint16(0) << qint16(0); // widest, bearings, extent
        out << qint16(1) << qint16(0) << qint16(0);                          // upright caret
        out << qint16(0) << qint16(0) << qint16(0) << qint16(0) << qint16(0); // reserved, metric format
        out << quint16(1);                                                    // one advance for all
    });
    const QByteArray hmtx = table([](QDataStream& out) {
        out << quint16(kUnitsPerEm) << qint16(0);
        for (int n = 1; n < kGlyphs; ++n)
            out << qint16(0);
    });
    const QByteArray loca = table([](QDataStream& out) {
        for (int n = 0; n <= kGlyphs; ++n)
            out << quint16(0); // every glyph starts and ends at 0: none has an outline
    });
    const QByteArray maxp = table([](QDataStream& out) {
        out << quint32(0x00010000) << kGlyphs;
        for (int n = 0; n < 4; ++n)
            out << quint16(0); // points and contours, simple and composite
        out << quint16(2);     // zones
        for (int n = 0; n < 8; ++n)
            out << quint16(0); // twilight points, storage, functions, instructions, stack, components
    });
    // Sorted by tag, as the table directory must be.
    const std::vector<std::pair<const char*, QByteArray>> tables = {
        {"glyf", QByteArray()}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}};

    const quint16 count = quint16(tables.size());
    quint16 power = 1;
    quint16 log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray font = table([&](QDataStream& out) {
        out << quint32(0x00010000) << count << quint16(power * 16) << log << quint16(count * 16 - power * 16);
        quint32 offset = 12 + 16 * count;
        for (const auto& [tag, bytes] : tables) {
            out.writeRawData(tag, 4);
            out << checksum(bytes) << offset << quint32(bytes.size());
            offset += (quint32(bytes.size()) + 3) & ~3u;
        }
    });
    qsizetype headAt = 0;
    for (const auto& [tag, bytes] : tables) {
        if (qstrcmp(tag, "head") == 0)
            headAt = font.size();
        font += bytes;
        font += QByteArray((4 - bytes.size() % 4) % 4, '\0');
    }
    const quint32 adjustment = 0xB1B0AFBA - checksum(font);
    for (int k = 0; k < 4; ++k)
        font[headAt + 8 + k] = char(adjustment >> (24 - 8 * k));
    return font;
}
