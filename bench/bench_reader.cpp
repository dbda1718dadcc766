// Times the reader opening a long book until its first spread shows, against a short book in
// the same run, and reads the memory the reader holds once every page of the long book has
// been shown, thumbnails included. Prints both with their targets; exit code 1 when a target
// is missed.
//   bench_reader [PAGES]   (default 5000; the short book has 20)
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "bench/benchsupport.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "platform/appwindows.h"
#include "platform/jpegencoder.h"
#include "platform/pagesize.h"
#include "reader/pageflipview.h"
#include "reader/readerwindow.h"

namespace {

constexpr int kShortBook = 20;
constexpr int kDistinctPages = 32;
constexpr double kMostOpeningRatio = 1.5;
constexpr double kMostMegabytes = 300;

// A book of small photo-like pages (200 × 280), a few dozen different ones over and over, so
// that making even a long book takes seconds.
void makeBook(const QString& path, int pages)
{
    QList<QByteArray> jpegs;
    for (int n = 0; n < kDistinctPages; ++n) {
        QByteArray bytes;
        int status = 0;
        defaultJpegEncoder().encode(SamplePage(n).scaled(200, 280), kPageJpegQuality, bytes, status);
        jpegs << bytes;
    }
    std::unique_ptr<BookFile> book;
    if (!BookFile::create(path, DefaultBookPassword(), book) || !book->writeMovie("FWS movie") ||
        !book->savePages(qint16(pages - 1), [&](int page, QByteArray& bytes) {
            bytes = jpegs[page % kDistinctPages];
            return Status::Ok();
        }))
        qFatal("cannot make the book");
}

// The process's resident memory now (VmRSS) or at its peak (VmHWM), in megabytes.
double megabytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

QString verdict(bool met)
{
    return met ? QStringLiteral("ok") : QStringLiteral("MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    // The reader's folders and its memory of books go into the bench's own folder.
    QTemporaryDir temp;
    qputenv("FOLVENN_HOME", QFile::encodeName(temp.path() + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp.path() + QStringLiteral("/config")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;

    const QString shortBook = temp.path() + QStringLiteral("/short.gc");
    const QString longBook = temp.path() + QStringLiteral("/long.gc");
    makeBook(shortBook, kShortBook);
    makeBook(longBook, pages);

    BookSession session;
    AppWindows noWindows;
    std::unique_ptr<ReaderWindow> window;
    const auto opening = [&](const QString& book) {
        return BestMilliseconds(5, [&] { window.reset(); }, [&] {
            window = std::make_unique<ReaderWindow>(session, noWindows);
            if (!window->openBook(book))
                qFatal("cannot open the book");
            window->show();
            window->pageView()->repaint();
        });
    };
    const double shortOpening = opening(shortBook);
    const double longOpening = opening(longBook);
    const double ratio = longOpening / shortOpening;
    const bool quickEnough = ratio <= kMostOpeningRatio;
    out << Qt::fixed << qSetRealNumberPrecision(1) << "first spread shown: " << pages << " pages in "
        << longOpening << " ms, " << kShortBook << " pages in " << shortOpening << " ms; ratio "
        << qSetRealNumberPrecision(2) << ratio << ", at most " << kMostOpeningRatio << ": " << verdict(quickEnough)
        << Qt::endl;

    // Every spread in turn, with the thumbnails following.
    window->showThumbnails(true);
    PageFlipView& view = *window->pageView();
    for (int page = 0; page < pages; page += 2) {
        view.goToPage(page);
        view.finishAnimation();
        view.repaint();
        QCoreApplication::processEvents();
    }
    const double resident = megabytes("VmRSS");
    const bool smallEnough = resident < kMostMegabytes;
    out << qSetRealNumberPrecision(1) << "resident after all " << pages << " pages shown: " << resident
        << " MB (peak " << megabytes("VmHWM") << " MB), less than " << kMostMegabytes << " MB: "
        << verdict(smallEnough) << Qt::endl;
    window.reset();
    return quickEnough && smallEnough ? 0 : 1;
}
