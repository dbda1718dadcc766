// libFuzzer target for reading old Windows book files: the input's bytes as a Jet file, read by
// WriteJetBookRecords, the whole work of the reading process folvenn-oldbook; bench/fuzz.sh
// oldbook builds and runs it. Besides sanitizer reports it stops when the records it writes are
// not whole or not in their order. Crashes, loops and runaway allocations inside mdbtools'
// library are findings here; the program meets them only inside that process, and
// FOLVENN_FUZZ_THROUGH_PROCESS=1 replays an input as the program reads it (JetBookProcess, with
// folvenn-oldbook beside this program): then the read must end in a whole book or a message,
// and nothing may stay beside the file.
// FOLVENN_FUZZ_SEEDS=FOLDER writes seed books made by the tests' Jet writer there and exits.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "fuzzcheck.h"
#include "bookstore/jetbook.h"
#include "bookstore/jetbookprocess.h"
#include "bookstore/jetstream.h"
#include "tests/support/jetwriter.h"

namespace {

QTemporaryDir* scratch = nullptr;
bool throughProcess = false;

// Records in their order: Failed alone, or the book's fields, its rows and End.
void CheckRecords(QByteArray stream)
{
    const QList<JetRecord> fields = {JetRecord::LastPage, JetRecord::EditLock, JetRecord::Movie};
    JetRecord kind;
    QByteArray bytes;
    Check(TakeJetRecord(stream, kind, bytes));
    if (kind == JetRecord::Failed) {
        Check(!bytes.isEmpty() && stream.isEmpty());
        return;
    }
    for (JetRecord field : fields) {
        Check(kind == field);
        Check(field != JetRecord::LastPage || bytes.size() == 2);
        Check(TakeJetRecord(stream, kind, bytes));
    }
    while (kind == JetRecord::Page || kind == JetRecord::Unreadable)
        Check(TakeJetRecord(stream, kind, bytes));
    Check(kind == JetRecord::End && stream.isEmpty());
}

// As the program reads it: a whole book, or a message.
void ReadThroughProcess(const QString& path)
{
    std::unique_ptr<JetBookProcess> book;
    const Status opened = JetBookProcess::open(path, book);
    Check(opened.ok() || !opened.message().isEmpty());
    JetBook::PageRead read = JetBook::PageRead::Read;
    QByteArray bytes;
    Status s = opened;
    while (book && (s = book->readNextPage(bytes, read)) && read != JetBook::PageRead::End) {
    }
    Check(s.ok() || s.message() == QStringLiteral("这个旧版书本文件已损坏，不能转换") || !book);
    book.reset();
    Check(QDir(scratch->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
          QStringList{QStringLiteral("old.gc")});
}

void WriteSeeds(const QString& folder)
{
    JetBookContent plain;
    plain.pages = {"first page", QByteArray(300, 'p'), QByteArray(9000, 'q')};
    plain.editLock = QStringLiteral("9999");
    plain.program = "program";
    plain.movie = QByteArray(5000, 'm');
    JetBookContent encoded = plain;
    encoded.password = QStringLiteral("old");
    encoded.encodingKey = 0x5a17c3e9;
    JetBookContent inlined = plain;
    inlined.inlineLimit = 400;
    JetBookContent looping = plain;
    looping.loopingChains = true;
    JetBookContent huge = plain;
    huge.hugeLengths = true;
    const QList<std::pair<const char*, JetBookContent>> seeds = {
        {"plain", plain}, {"encoded", encoded}, {"inline", inlined}, {"looping", looping}, {"huge", huge}};
    QDir().mkpath(folder);
    for (const auto& [name, content] : seeds)
        Check(WriteJetBook(folder + QStringLiteral("/seed-") + QLatin1String(name), content));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (const QString seeds = qEnvironmentVariable("FOLVENN_FUZZ_SEEDS"); !seeds.isEmpty()) {
        WriteSeeds(seeds);
        std::exit(0);
    }
    // The program's folder, where JetBookProcess finds folvenn-oldbook.
    new QCoreApplication(*argc, *argv);
    throughProcess = qEnvironmentVariableIntValue("FOLVENN_FUZZ_THROUGH_PROCESS") == 1;
    scratch = new QTemporaryDir();
    Check(scratch->isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = scratch->filePath(QStringLiteral("old.gc"));
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    file.close();

    if (throughProcess) {
        ReadThroughProcess(path);
        return 0;
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Check(WriteJetBookRecords(path, out));
    CheckRecords(out.data());
    return 0;
}
