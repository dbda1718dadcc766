// libFuzzer target for opening book files; bench/fuzz.sh book builds and runs it.
// The input decides how a keyed book is built through the book store's own connection (which
// tables exist, their columns' declared types, the type and value of ys1 and bianji, the page
// rows and their bytes) and which bytes of the finished file are then overwritten or cut off.
// The file then goes through every way the program opens and reads a book. Nothing may crash,
// and every failure must say why.

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sqlite3.h>

#include "fuzzcheck.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/booksession.h"
#include "bookstore/pagefiles.h"
#include "bookstore/sqlitebook.h"
#include "bookstore/sqlstatement.h"
#include "bookstore/workfolder.h"

namespace {

// A valid page count up to 32767 makes an extraction write that many blank pages: sound work,
// but seconds per input, so larger counts are only read, not extracted.
constexpr qint16 kMostPagesExtracted = 64;

QTemporaryDir* scratch = nullptr;

// Either it worked, or it says why.
void CheckStatus(const Status& status)
{
    Check(status.ok() || !status.message().isEmpty());
}

// One value as SQLite may store it; the column's declared type then converts what it can.
void InsertValue(sqlite3* db, const QByteArray& table, const QByteArray& column, qint64 smallest,
                 qint64 largest, FuzzedDataProvider& input)
{
    const QByteArray into = "INSERT INTO " + table + " (" + column + ") VALUES ";
    const int kind = input.ConsumeIntegralInRange(0, 7);
    SqlStatement insert(db, (into + (kind == 6 ? "(CAST(? AS REAL))" : "(?)")).constData());
    QByteArray blob;  // bound without a copy, so it lives until the insert has run
    switch (kind) {
    case 0:
        insert.bind(1, input.ConsumeIntegralInRange(smallest, largest));
        break;
    case 1:
        insert.bind(1, input.PickValueInArray<qint64>({-1, 32767, 32768, 65535, 65536,
                                                       std::numeric_limits<qint32>::max(),
                                                       std::numeric_limits<qint64>::max(),
                                                       std::numeric_limits<qint64>::min()}));
        break;
    case 2:
        insert.bind(1, input.ConsumeIntegral<qint64>());
        break;
    case 3:
    case 6:
        insert.bind(1, QString::fromUtf8(input.ConsumeRandomLengthString(24)));
        break;
    case 4: {
        const std::string bytes = input.ConsumeRandomLengthString(2048);
        blob = QByteArray(bytes.data(), qsizetype(bytes.size()));
        insert.bindBlob(1, blob);
        break;
    }
    case 5:
        insert.bind(1, QStringLiteral("1111"));
        break;
    default:
        break;  // NULL
    }
    insert.run();
}

// The table missing, with another column, empty, or with rows of any type.
void BuildTable(sqlite3* db, const char* table, const char* column, int mostRows, qint64 smallest,
                qint64 largest, FuzzedDataProvider& input)
{
    const int shape = input.ConsumeIntegralInRange(0, 7);
    if (shape == 0)
        return;
    const QByteArray name = shape == 1 ? QByteArray(column) + "x" : QByteArray(column);
    const char* declared = input.PickValueInArray({"INTEGER", "TEXT", "BLOB", "REAL", ""});
    const QByteArray create = QByteArray("CREATE TABLE ") + table + " (" + name + " " + declared + ")";
    sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
    const int rows = shape == 2 ? 0 : input.ConsumeIntegralInRange(1, mostRows);
    for (int row = 0; row < rows; ++row)
        InsertValue(db, table, name, smallest, largest, input);
}

void BuildBook(const QString& path, FuzzedDataProvider& input)
{
    sqlite3* db = OpenKeyedConnection(path, BookPassword(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Check(db != nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    BuildTable(db, "yeshu", "ys1", 2, 0, 12, input);
    BuildTable(db, "bianji", "bianji", 2, 0, 1111, input);
    BuildTable(db, "tupian", "tp", 10, 0, 255, input);
    BuildTable(db, "cheng", "cheng", 1, 0, 1, input);
    BuildTable(db, "swf", "swf", 1, 0, 1, input);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Overwrites a few bytes of the finished file (its header or any page) and may cut it short.
void DamageFile(const QString& path, FuzzedDataProvider& input)
{
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return;
    const int changes = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < changes; ++i) {
        const qsizetype last = input.ConsumeBool() ? std::min<qsizetype>(bytes.size(), 1024) - 1 : bytes.size() - 1;
        bytes[input.ConsumeIntegralInRange<qsizetype>(0, last)] = char(input.ConsumeIntegral<uint8_t>());
    }
    if (input.ConsumeIntegralInRange(0, 7) == 0)
        bytes.truncate(input.ConsumeIntegralInRange<qsizetype>(0, bytes.size()));
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(bytes) == bytes.size());
}

// Reads everything through the book file; gives the page count when it reads.
bool ReadBook(const QString& path, const QString& extractFolder, qint16& lastPage)
{
    std::unique_ptr<BookFile> book;
    const Status opened = BookFile::open(path, BookPassword(), book);
    CheckStatus(opened);
    if (!opened)
        return false;

    const Status counted = book->readLastPage(lastPage);
    CheckStatus(counted);
    Check(!counted || lastPage >= 0);
    QString lock;
    CheckStatus(book->readEditLock(lock));

    BookFile::PageRows rows;
    const Status listed = book->readPageRows(rows);
    CheckStatus(listed);
    QByteArray bytes;
    for (int page = -1; page <= rows.size(); ++page) {
        const Status read = book->readPage(rows, page, bytes);
        CheckStatus(read);
        Check(!read || (page >= 0 && page < rows.size()));
    }
    int walked = 0;
    const Status walk = book->walkPages([&](int page, const QByteArray&) {
        Check(page == walked++);
        return Status::Ok();
    });
    CheckStatus(walk);
    if (listed && walk)
        Check(walked == rows.size());
    CheckStatus(book->readProgram(bytes));
    CheckStatus(book->readMovie(bytes));

    if (counted && lastPage <= kMostPagesExtracted) {
        ExtractReport report;
        const Status extracted =
            ExtractPages(*book, lastPage, extractFolder, {PageFileName, PristineFileName}, report);
        CheckStatus(extracted);
        if (extracted)
            Check(report.storedPages + report.blankPages.size() == lastPage + 1);
        QDir(extractFolder).removeRecursively();
        QDir().mkpath(extractFolder);
    }
    return counted.ok();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scratch = new QTemporaryDir();
    Check(scratch->isValid());
    // The password setting is read from a settings file of the scratch folder, never the user's.
    qputenv("XDG_CONFIG_HOME", scratch->filePath(QStringLiteral("config")).toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString path = scratch->filePath(QStringLiteral("书.gc"));
    const QString extractFolder = scratch->filePath(QStringLiteral("extract"));
    const QString workParent = scratch->filePath(QStringLiteral("work"));
    QFile::remove(path);
    QDir().mkpath(extractFolder);
    QDir().mkpath(workParent);

    BuildBook(path, input);
    DamageFile(path, input);

    qint16 lastPage = 0;
    const bool counted = ReadBook(path, extractFolder, lastPage);
    if (!counted || lastPage <= kMostPagesExtracted) {
        BookSession session;
        ExtractReport report;
        const Status opened = session.openForReading(path, report, workParent);
        CheckStatus(opened);
        Check(opened.ok() == session.hasBook());
        if (opened)
            Check(report.storedPages + report.blankPages.size() == lastPage + 1);
        session.close();
    }
    return 0;
}
