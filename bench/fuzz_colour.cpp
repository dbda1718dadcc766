// libFuzzer target for the colour fields' parsers; bench/fuzz.sh colour builds and runs it.
// Each input is read as Latin-1, as UTF-8 and as UTF-16, as a pasted text could be.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzzcheck.h"
#include "colour/colourdepth.h"
#include "colour/colourtext.h"

namespace {

void Parse(const QString& text)
{
    const auto hex = HexToColour(text);
    Check(!hex || *hex >= 0);
    // Up to three pairs of digits always fit in 0 … 0xFFFFFF.
    if (text.size() - (text.startsWith(u'#') ? 1 : 0) <= 6)
        Check(hex && *hex <= 0xFFFFFF);
    const auto number = HexToLong(text);
    Check(!number || *number >= 0);
    RgbTextToColour(text);
    LongTextToColour(text);

    // Whatever a field reads, the colour the picker then shows reads back as itself.
    for (const ColourField field : {ColourField::Long, ColourField::Hex, ColourField::Rgb}) {
        const qint32 colour = FieldTextToColour(field, text);
        if (colour >= 0) {
            const qint32 shown = ReduceColour(colour, 1);
            Check(FieldTextToColour(field, ColourToText(field, shown)) == shown);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    Parse(QString::fromLatin1(bytes, qsizetype(size)));
    Parse(QString::fromUtf8(bytes, qsizetype(size)));
    // Copied, because the input need not be aligned for char16_t.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    Parse(QString::fromStdU16String(units));
    return 0;
}
