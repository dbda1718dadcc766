// The PDF edition against img2pdf as whole commands, side by side in one run, for books of
// several sizes: time, peak memory and file size. Then the edition of a typeset book (the
// middle size) against the same book without its words. Exit code 1 when a target is missed.
// Each command runs five times in turns; the best of each counts.
//   bench_pdf [PAGES ...]   (default 20 500 2000)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <random>
#include <vector>

#include "bench/benchsupport.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/codepage.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"

namespace {

constexpr int kRuns = 5;
// How many times faster than img2pdf the export must be, for books of kSpeedupFrom pages or more:
// below that, starting the program and deriving the key are most of the time.
constexpr double kSpeedup = 3.0;
constexpr int kSpeedupFrom = 500;

// The best time and the largest peak of a few runs, and the file made.
struct Measured : BestRun {
    qint64 bytes = 0;
};

struct Sample {
    int pages = 0;
    Measured folvenn;
    Measured linearized;
    Measured img2pdf;
};

// The same pages as page files (img2pdf's input) and as a book.
QStringList makePages(const QString& dir, int pages, const QString& bookPath)
{
    const QString folder = dir + QStringLiteral("/dzs/");
    QDir().mkpath(folder);
    QStringList files;
    for (int n = 0; n < pages; ++n) {
        const QByteArray jpeg = SamplePageJpeg(n);
        QFile file(folder + PageFileName(n));
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        files << file.fileName();
    }
    std::unique_ptr<BookFile> book;
    if (!BookFile::create(bookPath, DefaultBookPassword(), book) || !SavePagesFromFolder(*book, qint16(pages - 1), folder))
        qFatal("cannot make the book");
    return files;
}

Sample measure(int pages, const QString& folvenn)
{
    QTemporaryDir temp;
    const QString book = temp.path() + QStringLiteral("/bench.gc");
    const QStringList files = makePages(temp.path(), pages, book);
    const QString ours = temp.path() + QStringLiteral("/folvenn.pdf");
    const QString fast = temp.path() + QStringLiteral("/linearized.pdf");
    const QString theirs = temp.path() + QStringLiteral("/img2pdf.pdf");
    Sample sample{pages, {}, {}, {}};
    // Taken in turns, so that the machine's load falls on all alike.
    for (int run = 0; run < kRuns; ++run) {
        sample.folvenn.add(RunCommand(folvenn, {QStringLiteral("export-pdf"), book, ours, QStringLiteral("--force")}));
        sample.img2pdf.add(RunCommand(QStringLiteral("img2pdf"), QStringList{QStringLiteral("-o"), theirs} + files));
        sample.linearized.add(RunCommand(
            folvenn, {QStringLiteral("export-pdf"), book, fast, QStringLiteral("--force"), QStringLiteral("--linearize")}));
    }
    sample.folvenn.bytes = QFileInfo(ours).size();
    sample.linearized.bytes = QFileInfo(fast).size();
    sample.img2pdf.bytes = QFileInfo(theirs).size();
    return sample;
}

// A text of as many lines as fill the pages but the cover and the last, 13 a page as the line
// editor prints them: each line a paragraph of eleven characters and a full stop, which the
// import keeps as one line at 28 bytes. The characters are drawn at random about as often as
// Chinese text uses them: of 3,000, the r-th most common r times less often than the most
// common (Zipf's law), so that the 1,000 most common make 87% of the text and 2,500 make 98%.
// No word or phrase repeats more often than chance has it.
QString typesetText(int pages)
{
    constexpr int kCharacters = 3000;
    std::vector<double> share;
    double total = 0;
    for (int rank = 1; rank <= kCharacters; ++rank)
        share.push_back(total += 1.0 / rank);
    std::mt19937 random(29);
    std::uniform_real_distribution<double> draw(0, total);
    QStringList lines;
    for (int n = 0; n < 13 * (pages - 2); ++n) {
        QString line;
        for (int k = 0; k < 11; ++k)
            line += QChar(0x4E00 + int(std::upper_bound(share.cbegin(), share.cend(), draw(random)) - share.cbegin()));
        lines << line + QStringLiteral("。");
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The same pages with and without the words typeset on them: the cost of the words.
struct WordsSample {
    int pages = 0;
    Measured withWords;
    Measured without;
};

WordsSample measureWords(int pages, const QString& folvenn)
{
    QTemporaryDir temp;
    qputenv("FOLVENN_HOME", QFile::encodeName(temp.path() + QStringLiteral("/home")));
    // The page files away from the book: its work folder goes beside it.
    const QString book = temp.path() + QStringLiteral("/typeset.gc");
    makePages(temp.path() + QStringLiteral("/files"), pages, book);
    const QString text = temp.path() + QStringLiteral("/text.txt");
    QFile textFile(text);
    if (!textFile.open(QIODevice::WriteOnly) || textFile.write(EncodeText(typesetText(pages))) < 0)
        qFatal("cannot write the text");
    textFile.close();
    RunCommand(folvenn, {QStringLiteral("typeset"), book, text, QStringLiteral("--from-page"), QStringLiteral("0")});

    // The copy without words: every layer removed, the pages' rows as they are.
    const QString plain = temp.path() + QStringLiteral("/plain.gc");
    QFile::copy(book, plain);
    std::unique_ptr<BookFile> copy;
    QList<int> worded;
    if (!BookFile::open(plain, DefaultBookPassword(), copy) ||
        !copy->walkTextLayers([&](int page, const QByteArray&) {
            worded << page;
            return Status::Ok();
        }) ||
        worded.size() < pages - 2 || !copy->beginPageChanges())
        qFatal("cannot read the typeset book's words");
    for (int page : worded) {
        if (!copy->replaceTextLayer(page, QByteArray()))
            qFatal("cannot remove the words");
    }
    if (!copy->commitPageChanges())
        qFatal("cannot remove the words");
    copy.reset();

    const QString withWords = temp.path() + QStringLiteral("/words.pdf");
    const QString without = temp.path() + QStringLiteral("/plain.pdf");
    WordsSample sample{pages, {}, {}};
    for (int run = 0; run < 9; ++run) {
        sample.withWords.add(RunCommand(folvenn, {QStringLiteral("export-pdf"), book, withWords, QStringLiteral("--force")}));
        sample.without.add(RunCommand(folvenn, {QStringLiteral("export-pdf"), plain, without, QStringLiteral("--force")}));
    }
    sample.withWords.bytes = QFileInfo(withWords).size();
    sample.without.bytes = QFileInfo(without).size();
    return sample;
}

QString row(const QString& name, const Sample& s, const Measured& m)
{
    return QStringLiteral("| %1 | %2 | %3 ms | %4 ms | %5 MiB | %6 |\n")
        .arg(s.pages)
        .arg(name)
        .arg(m.milliseconds, 0, 'f', 0)
        .arg(m.milliseconds / s.pages, 0, 'f', 3)
        .arg(m.peakKiB / 1024.0, 0, 'f', 1)
        .arg(m.bytes);
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures are made without a screen: no GUI application is needed. Typesetting, in the
    // program, needs one, and no screen either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QList<int> sizes = BookSizesFromArguments(argc, argv, {20, 500, 2000});
    const QString folvenn = QCoreApplication::applicationDirPath() + QStringLiteral("/folvenn");

    QList<Sample> samples;
    out << "| pages | command | time | per page | peak memory | file bytes |\n|---|---|---|---|---|---|\n";
    for (int pages : sizes) {
        samples << measure(pages, folvenn);
        const Sample& s = samples.last();
        out << row(QStringLiteral("folvenn export-pdf"), s, s.folvenn) << row(QStringLiteral("… --linearize"), s, s.linearized)
            << row(QStringLiteral("img2pdf"), s, s.img2pdf);
        out.flush();
    }

    // Targets: memory that does not grow with the book, a time per page that does not either,
    // faster than img2pdf, and a file no larger than img2pdf's by more than 1%.
    auto verdict = [](bool met) { return met ? QStringLiteral("ok") : QStringLiteral("MISSED"); };
    const Sample& small = samples.first();
    const Sample& large = samples.last();
    const double growth = (large.folvenn.peakKiB - small.folvenn.peakKiB) / 1024.0;
    const double perPage = (large.folvenn.milliseconds / large.pages) / (samples[samples.size() / 2].folvenn.milliseconds /
                                                                           samples[samples.size() / 2].pages);
    QList<double> speedups;  // of the books of kSpeedupFrom pages or more
    QStringList speedupTexts;
    for (const Sample& s : samples) {
        if (s.pages < kSpeedupFrom)
            continue;
        speedups << s.img2pdf.milliseconds / s.folvenn.milliseconds;
        speedupTexts << QStringLiteral("%1x at %2 pages").arg(speedups.last(), 0, 'f', 2).arg(s.pages);
    }
    const bool fastEnough = !speedups.isEmpty() && std::all_of(speedups.cbegin(), speedups.cend(), [](double x) {
        return x >= kSpeedup;
    });
    const double size = double(large.folvenn.bytes) / double(large.img2pdf.bytes);

    // Targets for the words: at most a tenth more time and a hundredth more file.
    const WordsSample words = measureWords(samples[samples.size() / 2].pages, folvenn);
    const double wordsTime = words.withWords.milliseconds / words.without.milliseconds;
    const double wordsSize = double(words.withWords.bytes) / double(words.without.bytes);
    const bool met[] = {growth <= 50, perPage <= 1.25, fastEnough, size <= 1.01, wordsTime <= 1.1,
                        wordsSize <= 1.01};
    out << QStringLiteral("peak memory, %1 pages against %2: +%3 MiB (target <= 50) %4\n")
               .arg(large.pages).arg(small.pages).arg(growth, 0, 'f', 1).arg(verdict(met[0]));
    out << QStringLiteral("time per page, %1 pages against %2: %3x (target <= 1.25) %4\n")
               .arg(large.pages).arg(samples[samples.size() / 2].pages).arg(perPage, 0, 'f', 2).arg(verdict(met[1]));
    out << QStringLiteral("load average %1; faster than img2pdf, best of %2 turns: %3 (target >= %4 from %5 pages) %6\n")
               .arg(LoadAverage()).arg(kRuns).arg(speedupTexts.join(QStringLiteral(", ")))
               .arg(kSpeedup, 0, 'f', 0).arg(kSpeedupFrom).arg(verdict(met[2]));
    out << QStringLiteral("%1 pages: file %2 of img2pdf's (target <= 1.01) %3\n")
               .arg(large.pages).arg(size, 0, 'f', 4).arg(verdict(met[3]));
    out << QStringLiteral("%1 typeset pages: %2 ms with the words, %3 ms without: %4x (target <= 1.1) %5; "
                          "peak memory %6 MiB and %7 MiB\n")
               .arg(words.pages).arg(words.withWords.milliseconds, 0, 'f', 0).arg(words.without.milliseconds, 0, 'f', 0)
               .arg(wordsTime, 0, 'f', 3).arg(verdict(met[4])).arg(words.withWords.peakKiB / 1024.0, 0, 'f', 1)
               .arg(words.without.peakKiB / 1024.0, 0, 'f', 1);
    out << QStringLiteral("%1 typeset pages: %2 bytes with the words, %3 without: +%4% (target <= 1%) %5\n")
               .arg(words.pages).arg(words.withWords.bytes).arg(words.without.bytes).arg((wordsSize - 1) * 100, 0, 'f', 2)
               .arg(verdict(met[5]));
    return std::all_of(std::begin(met), std::end(met), [](bool m) { return m; }) ? 0 : 1;
}
