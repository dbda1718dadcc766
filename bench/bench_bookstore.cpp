// Times the book file and page write paths against the bare work they cannot avoid, in one
// run, and prints each ratio with its target. Exit code 1 when a target is missed.
//   bench_bookstore [PAGES]   (default 500)
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

#include "bench/benchsupport.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "editions/webedition.h"
#include "platform/atomicfile.h"
#include "platform/jpegencoder.h"
#include "platform/pagesize.h"
#include "platform/pagewrite.h"
#include "platform/surface.h"

namespace {

QByteArray encode(const QImage& image)
{
    QByteArray bytes;
    int status = 0;
    defaultJpegEncoder().encode(image, kPageJpegQuality, bytes, status);
    return bytes;
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

struct Figure {
    QString name;
    double measured;
    double baseline;
    double target;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    const qint16 lastPage = qint16(pages - 1);
    QTemporaryDir temp;
    const QString folder = temp.path() + QStringLiteral("/dzs/");
    QDir().mkpath(folder);

    QList<QByteArray> jpegs;
    qint64 totalBytes = 0;
    for (int n = 0; n < pages; ++n) {
        jpegs.append(SamplePageJpeg(n));
        totalBytes += jpegs.last().size();
        writePlain(folder + PageFileName(n), jpegs.last());
    }
    out << pages << " pages, " << totalBytes / 1024 << " KiB of JPEG\n";

    const QString bookPath = temp.path() + QStringLiteral("/bench.gc");
    std::unique_ptr<BookFile> book;
    // Books carry the reader program: a save copies it along with the pages.
    QByteArray program(5 * 1024 * 1024, Qt::Uninitialized);
    for (char& byte : program)
        byte = char(QRandomGenerator::global()->bounded(256));
    if (!BookFile::create(bookPath, DefaultBookPassword(), book) || !book->writeProgram(program) ||
        !SavePagesFromFolder(*book, lastPage, folder))
        qFatal("cannot make the book");

    QList<Figure> figures;
    const int runs = 5;

    // A freshly opened book, nothing of it cached yet, as after the editor connects.
    auto reopen = [&] {
        book.reset();
        BookFile::open(bookPath, DefaultBookPassword(), book);
    };

    // Saving: the book's save path against a bare keyed insert of the same blobs.
    const double save = BestMilliseconds(runs, reopen, [&] { SavePagesFromFolder(*book, lastPage, folder); });
    const QString barePath = temp.path() + QStringLiteral("/bare.db");
    const double bareInsert = BestMilliseconds(runs, [&] { QFile::remove(barePath); }, [&] {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(barePath).constData(), &db);
        const QByteArray key = DefaultBookPassword().toUtf8();
        sqlite3_key(db, key.constData(), int(key.size()));
        sqlite3_exec(db, "CREATE TABLE tupian (tp BLOB); BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tupian (tp) VALUES (?)", -1, &insert, nullptr);
        for (const QByteArray& jpeg : jpegs) {
            sqlite3_bind_blob(insert, 1, jpeg.constData(), int(jpeg.size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    figures.append({QStringLiteral("save %1 pages").arg(pages), save, bareInsert, 2.0});

    // Saving after one page changed: that page alone, in place, against the whole-book save
    // above. Each run stores another picture, so the page really changes.
    const int changedPage = pages / 2;
    int edits = 0;
    const double onePage = BestMilliseconds(runs, [&] {
        reopen();
        writePlain(folder + PageFileName(changedPage), jpegs[(changedPage + 1 + edits++ % 2) % pages]);
    }, [&] { SaveChangedPagesFromFolder(*book, lastPage, {changedPage}, folder); });
    figures.append({QStringLiteral("save 1 changed page"), onePage, save, 0.1});

    // Saving a few pages in place, as typesetting does, against a bare keyed update of the same
    // rows with the same syncs (EXTRA also syncs the folder once the journal is deleted).
    const int changed = 20;
    BookFile::PageRows rows;
    const double inPlace = BestMilliseconds(runs, [&] { reopen(); book->readPageRows(rows); }, [&] {
        book->beginPageChanges();
        for (int n = 0; n < changed; ++n)
            book->replacePage(rows, 100 + n, jpegs[(n + 1) % pages]);
        book->commitPageChanges();
    });
    // The bare connection is opened and keyed before the clock starts, as the book's is.
    auto bareUpdate = [&](const char* synchronous) {
        sqlite3* db = nullptr;
        const double ms = BestMilliseconds(runs, [&] {
            sqlite3_close(db);
            sqlite3_open(QFile::encodeName(barePath).constData(), &db);
            const QByteArray key = DefaultBookPassword().toUtf8();
            sqlite3_key(db, key.constData(), int(key.size()));
            sqlite3_exec(db, synchronous, nullptr, nullptr, nullptr);
            sqlite3_exec(db, "SELECT count(*) FROM tupian", nullptr, nullptr, nullptr);
        }, [&] {
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* update = nullptr;
            sqlite3_prepare_v2(db, "UPDATE tupian SET tp = ? WHERE rowid = ?", -1, &update, nullptr);
            for (int n = 0; n < changed; ++n) {
                const QByteArray& jpeg = jpegs[(n + 2) % pages];
                sqlite3_bind_blob(update, 1, jpeg.constData(), int(jpeg.size()), SQLITE_STATIC);
                sqlite3_bind_int64(update, 2, 101 + n);
                sqlite3_step(update);
                sqlite3_reset(update);
            }
            sqlite3_finalize(update);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        });
        sqlite3_close(db);
        return ms;
    };
    const double bareExtra = bareUpdate("PRAGMA synchronous = EXTRA");
    figures.append({QStringLiteral("save %1 in place").arg(changed), inPlace, bareExtra, 2.0});
    // What the durable settings cost, on the bare work alone.
    const double bareFull = bareUpdate("PRAGMA synchronous = FULL");
    out << QStringLiteral("syncing the folder after a commit: bare update %1 ms with it, %2 ms without\n")
               .arg(bareExtra, 0, 'f', 2)
               .arg(bareFull, 0, 'f', 2);
    const QString renamed = temp.path() + QStringLiteral("/renamed.db");
    auto renameTwice = [&](bool sync) {
        return BestMilliseconds(runs, [] {}, [&] {
            for (const auto& [from, to] : {std::pair(barePath, renamed), std::pair(renamed, barePath)}) {
                std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
                if (sync)
                    SyncFolderOf(to);
            }
        }) / 2;
    };
    out << QStringLiteral("syncing the folder after a whole-book save's rename: %1 ms with it, %2 ms without\n")
               .arg(renameTwice(true), 0, 'f', 2)
               .arg(renameTwice(false), 0, 'f', 2);

    // Extraction as the editor loads a book: one walk of a freshly opened book writes every page and its pristine copy, against writing the same bytes from
    // memory to the same files.
    const QString outFolder = temp.path() + QStringLiteral("/out/");
    QDir().mkpath(outFolder);
    const double extract = BestMilliseconds(runs, reopen, [&] {
        ExtractReport report;
        ExtractPages(*book, lastPage, outFolder, {PageFileName, PristineFileName}, report);
    });
    const double plainWrite = BestMilliseconds(runs, [] {}, [&] {
        for (int n = 0; n < pages; ++n) {
            writePlain(outFolder + PageFileName(n), jpegs[n]);
            writePlain(outFolder + PristineFileName(n), jpegs[n]);
        }
    });
    figures.append({QStringLiteral("extract %1 pages").arg(pages), extract, plainWrite, 1.5});

    // The web edition against extracting the same pages as `folvenn extract` does, each from a
    // freshly opened book into a new folder.
    const QString assets = temp.path() + QStringLiteral("/web");
    QDir().mkpath(assets);
    writePlain(assets + QStringLiteral("/index.html"), "<title>{{TITLE}}</title><noscript>{{PLAIN_PAGES}}</noscript>");
    writePlain(assets + QStringLiteral("/reader.js"), QByteArray(200 * 1024, ' '));
    const QString edition = temp.path() + QStringLiteral("/edition");
    const QString extracted = temp.path() + QStringLiteral("/extracted/");
    const double webEdition = BestMilliseconds(runs, [&] {
        reopen();
        QDir(edition).removeRecursively();
    }, [&] {
        ExtractReport report;
        ExportWebEdition(*book, lastPage, edition, false, {QStringLiteral("bench"), false}, assets, report);
    });
    const double extractAlone = BestMilliseconds(runs, [&] {
        reopen();
        QDir(extracted).removeRecursively();
    }, [&] {
        QDir().mkpath(extracted);
        ExtractReport report;
        ExtractPages(*book, lastPage, extracted, {PageFileName}, report);
    });
    figures.append({QStringLiteral("web edition"), webEdition, extractAlone, 1.5});

    // One page write against a bare encode in memory plus one file write.
    const QImage page = SamplePage(7);
    Surface surface(QSize(kPageWidth, kPageHeight));
    const QString pagePath = folder + PageFileName(0);
    const int writes = 50;
    const double pageWrite = BestMilliseconds(runs, [&] { surface.setBackgroundPicture(page); }, [&] {
        for (int i = 0; i < writes; ++i)
            WritePageImage(surface, pagePath);
    }) / writes;
    const double encodeAndWrite = BestMilliseconds(runs, [] {}, [&] {
        for (int i = 0; i < writes; ++i)
            writePlain(pagePath, encode(page));
    }) / writes;
    figures.append({QStringLiteral("WritePageImage"), pageWrite, encodeAndWrite, 1.5});

    bool allMet = true;
    for (const Figure& f : figures) {
        const double ratio = f.measured / f.baseline;
        const bool met = ratio <= f.target;
        allMet = allMet && met;
        out << QStringLiteral("%1: %2 ms, baseline %3 ms, ratio %4 (target <= %5) %6\n")
                   .arg(f.name, -20)
                   .arg(f.measured, 0, 'f', 2)
                   .arg(f.baseline, 0, 'f', 2)
                   .arg(ratio, 0, 'f', 2)
                   .arg(f.target, 0, 'f', 1)
                   .arg(met ? QStringLiteral("ok") : QStringLiteral("MISSED"));
    }
    return allMet ? 0 : 1;
}
