// How fast a command that shows no window starts: `folvenn info BOOK` against Debian's sqlcipher
// shell keying the same book and counting its pages, as whole commands side by side, in turns,
// for books of several sizes. Exit code 1 when the target (at most 1.5 times the shell's time)
// is missed.
//   bench_info [PAGES ...]   (default 20 500 2000)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "bench/benchsupport.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"

namespace {

constexpr int kRuns = 5;
constexpr double kTarget = 1.5;

struct Sample {
    int pages = 0;
    BestRun folvenn;
    BestRun shell;
    QList<double> ratios; // of each turn, ours over the shell's
};

QString makeBook(const QString& dir, int pages)
{
    const QString folder = dir + QStringLiteral("/pages/");
    QDir().mkpath(folder);
    for (int n = 0; n < pages; ++n) {
        QFile file(folder + PageFileName(n));
        const QByteArray jpeg = SamplePageJpeg(n);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    const QString path = dir + QStringLiteral("/bench.gc");
    std::unique_ptr<BookFile> book;
    if (!BookFile::create(path, DefaultBookPassword(), book) || !SavePagesFromFolder(*book, qint16(pages - 1), folder))
        qFatal("cannot make the book");
    return path;
}

Sample measure(int pages, const QString& folvenn)
{
    QTemporaryDir temp;
    const QString book = makeBook(temp.path(), pages);
    // The shell reads its key from a file only this user can read, never from its command line.
    const QString script = temp.path() + QStringLiteral("/count.sql");
    QFile sql(script);
    if (!sql.open(QIODevice::WriteOnly) || !sql.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        qFatal("cannot write the shell's script");
    sql.write("PRAGMA key = '" + DefaultBookPassword().toUtf8().replace('\'', "''") +
              "';\nPRAGMA cipher_compatibility = 3;\nSELECT count(*) FROM tupian;\n");
    sql.close();

    Sample sample{pages, {}, {}, {}};
    for (int run = 0; run < kRuns; ++run) {
        const CommandRun ours = RunCommand(folvenn, {QStringLiteral("info"), book});
        const CommandRun theirs = RunCommand(QStringLiteral("sqlcipher"), {book}, script);
        sample.folvenn.add(ours);
        sample.shell.add(theirs);
        sample.ratios << ours.milliseconds / theirs.milliseconds;
    }
    return sample;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString folvenn = QCoreApplication::applicationDirPath() + QStringLiteral("/folvenn");
    bool missed = false;
    out << "load average " << LoadAverage() << "\n";
    out << "pages | folvenn info | sqlcipher shell | best ratio | ratios of the " << kRuns << " turns\n";
    for (int pages : BookSizesFromArguments(argc, argv, {20, 500, 2000})) {
        const Sample s = measure(pages, folvenn);
        const double best = s.folvenn.milliseconds / s.shell.milliseconds;
        QStringList ratios;
        for (double r : s.ratios)
            ratios << QString::number(r, 'f', 2);
        out << pages << " | " << QString::number(s.folvenn.milliseconds, 'f', 1) << " ms, " << s.folvenn.peakKiB / 1024
            << " MiB | " << QString::number(s.shell.milliseconds, 'f', 1) << " ms, " << s.shell.peakKiB / 1024 << " MiB | "
            << QString::number(best, 'f', 2) << " | " << ratios.join(QStringLiteral(" ")) << "\n";
        out.flush();
        missed = missed || best > kTarget;
    }
    out << (missed ? "target missed: " : "target met: ") << "folvenn info within " << kTarget
        << " x the shell's time\n";
    return missed ? 1 : 0;
}
