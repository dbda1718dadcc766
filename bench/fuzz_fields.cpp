// libFuzzer target for FieldReader; bench/fuzz.sh fields builds and runs it. Each input is read
// as UTF-8 and as Latin-1. Besides sanitizer reports it stops when a field does not move the
// reader on (which would hang the import) or when the fields hold more than the text did.

#include <cstdint>
#include <cstdlib>

#include "fuzzcheck.h"
#include "typeset/fieldreader.h"

namespace {

void ReadAll(const QString& text)
{
    FieldReader reader(text);
    qsizetype fields = 0;
    qsizetype held = 0;
    while (!reader.atEnd()) {
        // Every field but the last uses up at least its separator.
        Check(++fields <= text.size());
        const QString field = reader.readField();
        held += field.size();
        Check(held <= text.size());
    }
    Check(reader.readField().isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    ReadAll(QString::fromUtf8(bytes, qsizetype(size)));
    ReadAll(QString::fromLatin1(bytes, qsizetype(size)));
    return 0;
}
