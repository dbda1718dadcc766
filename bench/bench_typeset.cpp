// Times `folvenn typeset` of a long text into a book of photo-like pages against two
// baselines on the pages it fills, and prints the ratios with their targets:
//   - ImageMagick's convert annotating the same lines onto each page and writing it at
//     quality 80, one process per page (timed on a sample of pages and scaled up);
//   - decoding and re-encoding the same pages at quality 80 with Qt, in memory, on one core.
// Exit code 1 when a target is missed.
//   bench_typeset [PAGES [LINES [SAMPLE]]]   (defaults 500, 2000, 50)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <functional>

#include "bench/benchsupport.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/codepage.h"
#include "bookstore/booksession.h"
#include "bookstore/textfiles.h"
#include "platform/fontsubstitutions.h"
#include "platform/jpegencoder.h"
#include "platform/pagesize.h"
#include "platform/pagecanvases.h"
#include "typeset/lineimport.h"
#include "typeset/settingtext.h"
#include "typeset/typesetter.h"

namespace {

// The whole command, on every core, against the floor on one.
constexpr double kFloorTarget = 1.0;

// Line n of the text: short enough that the import keeps it as one line at 28 bytes.
QString textLine(int n)
{
    return QStringLiteral("第%1行春眠不觉晓").arg(n);
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The file of the face the program prints a font name with, after its substitutions.
QString fontFile(const QString& name)
{
    const QString family = QFontInfo(QFont(name)).family();
    return run(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"), family});
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
    QTextStream out(stdout);
    out << QStringLiteral("load average at the start: %1\n").arg(LoadAverage());
    out.flush();
    const QStringList args = app.arguments();
    const int pages = args.size() > 1 ? args[1].toInt() : 500;
    const int lines = args.size() > 2 ? args[2].toInt() : 2000;
    const int sample = args.size() > 3 ? args[3].toInt() : 50;
    const QString folvenn = QCoreApplication::applicationDirPath() + QStringLiteral("/folvenn");
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty())
        qFatal("ImageMagick's convert is missing: run scripts/setup");

    QTemporaryDir temp;
    QList<QByteArray> pageBytes;
    for (int n = 0; n < pages; ++n)
        pageBytes.append(SamplePageJpeg(n));
    const QString pristineBook = temp.filePath(QStringLiteral("pristine.gc"));
    {
        std::unique_ptr<BookFile> book;
        if (!BookFile::create(pristineBook, BookPassword(), book) ||
            !book->savePages(qint16(pages - 1), [&](int page, QByteArray& bytes) {
                bytes = pageBytes[page];
                return Status::Ok();
            }))
            qFatal("cannot make the book");
    }
    QStringList textLines;
    for (int n = 1; n <= lines; ++n)
        textLines << textLine(n);
    const QString textPath = temp.filePath(QStringLiteral("story.txt"));
    {
        QFile text(textPath);
        if (!text.open(QIODevice::WriteOnly) || text.write(EncodeText(textLines.join(QStringLiteral("\r\n")))) < 0)
            qFatal("cannot write the text");
    }

    // folvenn typeset, from page 1, on a fresh copy of the book each time.
    const QString bookPath = temp.filePath(QStringLiteral("book.gc"));
    QString filled;
    const double typeset = BestMilliseconds(5, [&] {
        QFile::remove(bookPath);
        QFile::copy(pristineBook, bookPath);
    }, [&] {
        filled = run(folvenn, {QStringLiteral("typeset"), bookPath, textPath, QStringLiteral("--from-page"),
                               QStringLiteral("1")});
    });
    // "filled pages 2-155"
    const QStringList range = filled.section(QLatin1Char(' '), 2).split(QLatin1Char('-'));
    const int firstFilled = range.value(0).toInt();
    const int lastFilled = range.value(1).toInt();
    const int filledCount = lastFilled - firstFilled + 1;
    if (firstFilled != 2 || filledCount < 1)
        qFatal("unexpected answer: %s", qPrintable(filled));

    // ImageMagick: one process per page, the same 13 lines of the same font and size at about
    // the same places, written at quality 80. Timed on a sample and scaled to the pages filled.
    const TypesetSettings settings;
    const QString font = fontFile(settings.fontName);
    const int samplePages = std::min(sample, filledCount);
    QDir().mkpath(temp.filePath(QStringLiteral("magick")));
    for (int i = 0; i < samplePages; ++i) {
        QFile page(temp.filePath(QStringLiteral("magick/in%1.jpg").arg(i)));
        page.open(QIODevice::WriteOnly);
        page.write(pageBytes[firstFilled + i]);
    }
    const double magickSample = BestMilliseconds(1, [] {}, [&] {
        for (int i = 0; i < samplePages; ++i) {
            QStringList argv{temp.filePath(QStringLiteral("magick/in%1.jpg").arg(i)),
                             QStringLiteral("-font"), font, QStringLiteral("-density"), QStringLiteral("96"),
                             QStringLiteral("-pointsize"), QString::number(settings.fontSize),
                             QStringLiteral("-fill"), QStringLiteral("black")};
            for (int l = 0; l < settings.linesPerPage; ++l) {
                const int line = i * settings.linesPerPage + l + 1;
                argv << QStringLiteral("-annotate") << QStringLiteral("+47+%1").arg(66 + l * 20)
                     << textLine(line);
            }
            argv << QStringLiteral("-quality") << QStringLiteral("80")
                 << temp.filePath(QStringLiteral("magick/out%1.jpg").arg(i));
            run(convert, argv);
        }
    });
    const double magick = magickSample * filledCount / samplePages;

    // The floor: decoding and re-encoding the filled pages at quality 80, in memory.
    const double floor = BestMilliseconds(5, [] {}, [&] {
        for (int page = firstFilled; page <= lastFilled; ++page) {
            const QImage image = QImage::fromData(pageBytes[page], "JPG");
            QByteArray bytes;
            int status = 0;
            defaultJpegEncoder().encode(image, kPageJpegQuality, bytes, status);
        }
    });

    // For the record, not a target: the same printing in-process, on the pages already in a
    // work folder, without starting the program or carrying the book in and out.
    BookSession book;
    book.setBookPath(temp.filePath(QStringLiteral("engine.gc")));
    book.setLastPage(qint16(pages - 1));
    QDir().mkpath(book.workDir());
    const QString importedText = ImportLines(FileContent(textPath), kDefaultBytesPerLine);
    // With workers 0 the typesetter takes one per core.
    const auto printing = [&](int workers) {
        return BestMilliseconds(3, [&] {
            for (int page = 0; page < pages; ++page) {
                QFile file(book.pagePath(page));
                file.open(QIODevice::WriteOnly);
                file.write(pageBytes[page]);
            }
            book.setCurrentPage(1);
        }, [&] {
            PageCanvases canvases;
            Typesetter typesetter(book, canvases.page(), canvases.fitting());
            typesetter.setPressWorkers(workers);
            typesetter.autoPrint(importedText, settings);
        });
    };
    const double printingOnOne = printing(1);
    const double printingOnAll = printing(0);

    const double magickRatio = magick / typeset;
    const double floorRatio = typeset / floor;
    const bool fastEnough = magickRatio >= 10;
    const bool nearFloor = floorRatio <= kFloorTarget;
    out << QStringLiteral("folvenn typeset, %1 lines into %2 pages: %3, %4 ms\n")
               .arg(lines)
               .arg(pages)
               .arg(filled)
               .arg(typeset, 0, 'f', 0);
    out << QStringLiteral("ImageMagick convert, one process per page: %1 ms for %2 pages, scaled to %3 pages: "
                          "%4 ms; folvenn is %5x faster (target >= 10) %6\n")
               .arg(magickSample, 0, 'f', 0)
               .arg(samplePages)
               .arg(filledCount)
               .arg(magick, 0, 'f', 0)
               .arg(magickRatio, 0, 'f', 1)
               .arg(fastEnough ? QStringLiteral("ok") : QStringLiteral("MISSED"));
    out << QStringLiteral("decode and re-encode of the %1 pages with Qt, on one core: %2 ms; folvenn takes %3x "
                          "(target <= %4) %5\n")
               .arg(filledCount)
               .arg(floor, 0, 'f', 0)
               .arg(floorRatio, 0, 'f', 2)
               .arg(kFloorTarget, 0, 'f', 1)
               .arg(nearFloor ? QStringLiteral("ok") : QStringLiteral("MISSED"));
    out << QStringLiteral("load average at the end: %1\n").arg(LoadAverage());
    out << QStringLiteral("for the record: the printing alone, in-process on extracted pages: %1 ms on one "
                          "worker, %2x the decode and re-encode; %3 ms on %4 workers, %5x\n")
               .arg(printingOnOne, 0, 'f', 0)
               .arg(printingOnOne / floor, 0, 'f', 2)
               .arg(printingOnAll, 0, 'f', 0)
               .arg(QThread::idealThreadCount())
               .arg(printingOnAll / floor, 0, 'f', 2);
    return fastEnough && nearFloor ? 0 : 1;
}
