// Times the PDF edition against img2pdf on the same JPEG pages, in one run, and compares the
// files' sizes. Exit code 1 when a target is missed.
//   bench_pdf [PAGES]   (default 500)
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "bench/benchsupport.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "editions/pdfedition.h"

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

    // The same pages as page files (img2pdf's input) and as a book.
    QStringList files;
    qint64 totalBytes = 0;
    QDir().mkpath(folder);
    for (int n = 0; n < pages; ++n) {
        const QByteArray jpeg = SamplePageJpeg(n);
        totalBytes += jpeg.size();
        QFile file(folder + PageFileName(n));
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        files << file.fileName();
    }
    out << pages << " pages, " << totalBytes / 1024 << " KiB of JPEG\n";
    const QString bookPath = temp.path() + QStringLiteral("/bench.gc");
    {
        std::unique_ptr<BookFile> book;
        if (!BookFile::create(bookPath, DefaultBookPassword(), book) || !SavePagesFromFolder(*book, lastPage, folder))
            qFatal("cannot make the book");
    }

    const int runs = 5;
    const QString ours = temp.path() + QStringLiteral("/folvenn.pdf");
    const double folvenn = BestMilliseconds(runs, [] {}, [&] {
        std::unique_ptr<BookFile> book;
        qint16 last = 0;
        ExtractReport report;
        if (!BookFile::open(bookPath, DefaultBookPassword(), book) || !book->readLastPage(last) ||
            !ExportPdfEdition(*book, last, ours, {QStringLiteral("bench"), PdfPaper::Page, false}, report))
            qFatal("the export failed");
    });
    const QString theirs = temp.path() + QStringLiteral("/img2pdf.pdf");
    const double img2pdf = BestMilliseconds(runs, [] {}, [&] {
        QProcess p;
        p.start(QStringLiteral("img2pdf"), QStringList{QStringLiteral("-o"), theirs} + files);
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            qFatal("img2pdf failed (scripts/setup installs it): %s", p.readAllStandardError().constData());
    });

    const double speedup = img2pdf / folvenn;
    const double sizeRatio = double(QFileInfo(ours).size()) / double(QFileInfo(theirs).size());
    const bool fastEnough = speedup >= 3.0;
    const bool smallEnough = sizeRatio <= 1.01;
    auto verdict = [](bool met) { return met ? QStringLiteral("ok") : QStringLiteral("MISSED"); };
    out << QStringLiteral("time: folvenn export-pdf %1 ms, img2pdf %2 ms, %3x faster (target >= 3) %4\n")
               .arg(folvenn, 0, 'f', 1)
               .arg(img2pdf, 0, 'f', 1)
               .arg(speedup, 0, 'f', 2)
               .arg(verdict(fastEnough));
    out << QStringLiteral("size: folvenn %1 bytes, img2pdf %2 bytes, ratio %3 (target <= 1.01) %4\n")
               .arg(QFileInfo(ours).size())
               .arg(QFileInfo(theirs).size())
               .arg(sizeRatio, 0, 'f', 4)
               .arg(verdict(smallEnough));
    return fastEnough && smallEnough ? 0 : 1;
}
