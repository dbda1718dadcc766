// libFuzzer target for LoadPicture, which decodes every page and every stamped picture;
// bench/fuzz.sh picture builds and runs it. Seeds are small JPEG, PNG, BMP and GIF files,
// some declaring enormous sizes and some cut short. A picture that cannot be read must fail
// with a message; bench/fuzz.sh caps single allocations, so one that asks for gigabytes stops
// the run.

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "fuzzcheck.h"
#include "platform/imagefiles.h"

namespace {

QTemporaryDir* scratch = nullptr;

// Qt's decoders are not instrumented, so libFuzzer sees no coverage in them and would keep
// a single seed; a branch for each format and outcome keeps one input of each in the corpus.
void NoteOutcome(const QByteArray& format, bool loaded)
{
    static volatile int outcome = 0;
    const int kind = int(QList<QByteArray>{"jpeg", "png", "bmp", "gif"}.indexOf(format));
    switch ((kind + 1) * 2 + int(loaded)) {
    case 0: outcome = 0; break;
    case 1: outcome = 1; break;
    case 2: outcome = 2; break;
    case 3: outcome = 3; break;
    case 4: outcome = 4; break;
    case 5: outcome = 5; break;
    case 6: outcome = 6; break;
    case 7: outcome = 7; break;
    case 8: outcome = 8; break;
    default: outcome = 9; break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scratch = new QTemporaryDir();
    Check(scratch->isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A page file's name says JPEG whatever it holds; the reader goes by the content.
    const QString path = scratch->filePath(QStringLiteral("ye0.jpg"));
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    file.close();

    QImage picture;
    const Status loaded = LoadPicture(path, picture);
    Check(loaded.ok() || (!loaded.message().isEmpty() && picture.isNull()));
    NoteOutcome(QImageReader::imageFormat(path), loaded.ok());
    return 0;
}
