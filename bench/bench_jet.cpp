// Times converting an old Windows book file (Jet 4) into a new book against reading all its
// pages with mdbtools' own `mdb-export -b raw`, in one run. Exit code 1 when the conversion
// takes more than twice as long.
//   bench_jet [PAGES]   (default 500)
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "bench/benchsupport.h"
#include "bookstore/jetimport.h"
#include "tests/support/jetwriter.h"

int main(int argc, char** argv)
{
    // Pictures are made and checked, never shown: no windowing system is needed.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    QTemporaryDir temp;
    // The conversion takes our reader program from the template seeded into this folder.
    qputenv("FOLVENN_HOME", QFile::encodeName(temp.path()));

    JetBookContent content;
    qint64 totalBytes = 0;
    for (int n = 0; n < pages; ++n) {
        content.pages.append(SamplePageJpeg(n));
        totalBytes += content.pages.last().size();
    }
    content.editLock = QStringLiteral("9999");
    content.movie = QByteArray(200 * 1024, 'm');
    const QString oldBook = temp.path() + QStringLiteral("/old.gc");
    if (!WriteJetBook(oldBook, content))
        qFatal("cannot write the old book");
    out << pages << " pages, " << totalBytes / 1024 << " KiB of JPEG\n";

    const int runs = 5;
    const QString newBook = temp.path() + QStringLiteral("/new.gc");
    const double conversion = BestMilliseconds(runs, [&] { QFile::remove(newBook); }, [&] {
        ExtractReport report;
        if (Status s = ConvertJetBook(oldBook, newBook, report); !s || report.damaged())
            qFatal("the conversion failed: %s", qPrintable(s.message()));
    });
    const double exported = BestMilliseconds(runs, [] {}, [&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("mdb-export"), {QStringLiteral("-b"), QStringLiteral("raw"), oldBook,
                                                     QStringLiteral("tupian")});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            qFatal("mdb-export failed");
    });

    const double ratio = conversion / exported;
    out << "convert (ConvertJetBook)      " << conversion << " ms\n"
        << "mdb-export -b raw tupian      " << exported << " ms\n"
        << "ratio " << ratio << " (target <= 2)\n";
    return ratio <= 2.0 ? 0 : 1;
}
