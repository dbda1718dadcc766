// The EPUB edition as a whole command against `folvenn extract` of the same book, side by side
// in one run, for books of several sizes: time and peak memory. Every page carries the words
// of a typeset page. Exit code 1 when a target is missed.
//   bench_epub [PAGES ...]   (default 20 500 2000)
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "bench/benchsupport.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"

namespace {

struct Sample {
    int pages = 0;
    BestRun epub;
    BestRun extract;
};

void makeBook(const QString& bookPath, int pages)
{
    const QByteArray words = TextLayerToJson(SamplePageWords());
    std::unique_ptr<BookFile> book;
    if (!BookFile::create(bookPath, DefaultBookPassword(), book) ||
        !book->savePages(
            qint16(pages - 1),
            [](int page, QByteArray& bytes) {
                bytes = SamplePageJpeg(page);
                return Status::Ok();
            },
            [&](int page, QByteArray& json) {
                json = page > 0 ? words : QByteArray();
                return Status::Ok();
            }))
        qFatal("cannot make the book");
}

Sample measure(int pages, const QString& folvenn)
{
    QTemporaryDir temp;
    const QString book = temp.path() + QStringLiteral("/bench.gc");
    makeBook(book, pages);
    const QString epub = temp.path() + QStringLiteral("/bench.epub");
    const QString pageFolder = temp.path() + QStringLiteral("/pages");
    Sample sample{pages, {}, {}};
    // Taken in turns, so that the machine's load falls on both alike.
    for (int run = 0; run < 3; ++run) {
        sample.epub.add(RunCommand(folvenn, {QStringLiteral("export-epub"), book, epub}));
        QDir(pageFolder).removeRecursively();
        sample.extract.add(RunCommand(folvenn, {QStringLiteral("extract"), book, pageFolder}));
    }
    return sample;
}

QString row(const QString& name, const Sample& s, const BestRun& m)
{
    return QStringLiteral("| %1 | %2 | %3 ms | %4 MiB |\n")
        .arg(s.pages)
        .arg(name)
        .arg(m.milliseconds, 0, 'f', 0)
        .arg(m.peakKiB / 1024.0, 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QList<int> sizes = BookSizesFromArguments(argc, argv, {20, 500, 2000});
    const QString folvenn = QCoreApplication::applicationDirPath() + QStringLiteral("/folvenn");

    QList<Sample> samples;
    out << "| pages | command | time | peak memory |\n|---|---|---|---|\n";
    for (int pages : sizes) {
        samples << measure(pages, folvenn);
        out << row(QStringLiteral("folvenn export-epub"), samples.last(), samples.last().epub)
            << row(QStringLiteral("folvenn extract"), samples.last(), samples.last().extract);
        out.flush();
    }

    // Targets: at most 1.5 times the extraction of the same book, and memory that does not grow
    // with the book.
    auto verdict = [](bool met) { return met ? QStringLiteral("ok") : QStringLiteral("MISSED"); };
    const Sample& small = samples.first();
    const Sample& large = samples.last();
    bool met = true;
    for (const Sample& s : samples) {
        const double ratio = s.epub.milliseconds / s.extract.milliseconds;
        const bool counted = s.pages >= 500;  // a small book's time is the start-up's
        met = met && (!counted || ratio <= 1.5);
        out << QStringLiteral("%1 pages: export-epub %2x extract%3\n")
                   .arg(s.pages)
                   .arg(ratio, 0, 'f', 2)
                   .arg(counted ? QStringLiteral(" (target <= 1.5) ") + verdict(ratio <= 1.5) : QString());
    }
    const double growth = (large.epub.peakKiB - small.epub.peakKiB) / 1024.0;
    met = met && growth <= 50;
    out << QStringLiteral("peak memory, %1 pages against %2: +%3 MiB (target <= 50) %4\n")
               .arg(large.pages)
               .arg(small.pages)
               .arg(growth, 0, 'f', 1)
               .arg(verdict(growth <= 50));
    return met ? 0 : 1;
}
