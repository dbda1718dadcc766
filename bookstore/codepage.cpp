#include "bookstore/codepage.h"

#include <QStringDecoder>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string>

namespace {

// GB18030 reads and writes every GBK byte sequence unchanged, and unlike GBK it
// can hold any character (but a few private-use ones), so saving a text loses nothing.
constexpr char LegacyCodePage[] = "GB18030";

// Converts with iconv. A unit of `unitSize` bytes that cannot be converted becomes
// `replacement` and the conversion goes on after it, so broken files still open.
QByteArray Convert(const QByteArray& bytes, const char* from, const char* to,
                   const QByteArray& replacement, size_t unitSize)
{
    const iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        qFatal("iconv cannot convert from %s to %s", from, to);

    QByteArray result;
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const bool failed = iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1);
        result.append(buffer, out - buffer);
        // E2BIG only means the buffer is full; anything else is a bad or cut-off sequence.
        if (failed && errno != E2BIG) {
            result.append(replacement);
            const size_t skipped = std::min(unitSize, inLeft);
            in += skipped;
            inLeft -= skipped;
        }
    }
    iconv_close(converter);
    return result;
}

} // namespace

QString DecodeText(const QByteArray& bytes)
{
    // Stateless, so a sequence cut off at the end counts as an error; the decoder drops a leading BOM.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError() || bytes.startsWith("\xEF\xBB\xBF"))
        return text;
    return QString::fromUtf8(Convert(bytes, LegacyCodePage, "UTF-8", "\xEF\xBF\xBD", 1));
}

QByteArray EncodeText(const QString& text)
{
    // Converted from one wide character per code point, so a character without a code
    // becomes a single "?". Only some private-use characters lack one: GB18030 gave
    // their codes to standard characters.
    const std::wstring wide = text.toStdWString();
    const QByteArray units(reinterpret_cast<const char*>(wide.data()),
                           qsizetype(wide.size() * sizeof(wchar_t)));
    return Convert(units, "WCHAR_T", LegacyCodePage, "?", sizeof(wchar_t));
}

int GbkByteWidth(char32_t codePoint)
{
    return codePoint < 0x80 ? 1 : 2;
}
