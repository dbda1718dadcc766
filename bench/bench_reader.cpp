// Times the reader opening a long book until its first spread shows, against a short book in
// the same run, and reads the memory the reader holds once every page of the long book has
// been shown, thumbnails included. Then times searching the words of the long book, every
// page of it typeset: the search alone and the reader's whole answer. Prints each with its
// target; exit code 1 when a target is missed.
//   bench_reader [PAGES]   (default 5000; the short book has 20)
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "bench/benchsupport.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/textsearch.h"
#include "platform/jpegencoder.h"
#include "platform/pagesize.h"
#include "reader/pageflipview.h"
#include "reader/readerwindow.h"
#include "reader/searchpanel.h"
#include "reader/shownwords.h"
#include "widgets/appwindows.h"

namespace {

constexpr int kShortBook = 20;
constexpr int kDistinctPages = 32;
constexpr double kMostOpeningRatio = 1.5;
constexpr double kMostMegabytes = 300;
constexpr int kLinesOnAPage = 30;
constexpr double kMostSearchMilliseconds = 50;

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

// Thirty lines of Chinese prose on page, as the typesetter lays them out, each with a "的", a
// Latin word now and then, and "Folvenn" on every 500th page: words found everywhere, often
// and rarely.
TextLayer typesetPage(int page)
{
    static const QStringList words = [] {
        const QString common = QStringLiteral(
            "我们 一个 时候 没有 自己 知道 什么 这样 起来 已经 看见 因为 所以 还是 不是 他们 先生 地方 "
            "今天 事情 觉得 心里 眼睛 出来 回来 孩子 学校 老师 朋友 天气 春天 山水 河边 花园 书本 故事 "
            "城里 乡下 早上 晚上 窗外 门口 桌子 灯光 声音 颜色 季节 年纪 路上 远方 风景 月亮 太阳");
        QStringList list = common.split(QLatin1Char(' '));
        list << QStringLiteral("Hello") << QStringLiteral("World") << QStringLiteral("ＰＡＧＥ");
        return list;
    }();
    QRandomGenerator random(quint32(page + 1));
    TextLayer layer;
    for (int n = 0; n < kLinesOnAPage; ++n) {
        PrintedLine line;
        for (int word = 0; word < 10; ++word) {
            line.text += words[int(random.bounded(qsizetype(words.size())))];
            if (word == 4)
                line.text += QStringLiteral("的");
        }
        if (n == 0 && page % 500 == 0)
            line.text += QStringLiteral(" Folvenn");
        line.box = QRect(12, 12 + n * 11, 240, 10);
        line.font = QStringLiteral("宋体");
        line.points = 7.5;
        line.colour = Qt::black;
        layer.append(line);
    }
    return layer;
}

void typesetEveryPage(const QString& path, int pages)
{
    std::unique_ptr<BookFile> book;
    if (!BookFile::open(path, DefaultBookPassword(), book) || !book->beginPageChanges())
        qFatal("cannot open the book");
    for (int page = 0; page < pages; ++page) {
        if (!book->replaceTextLayer(page, TextLayerToJson(typesetPage(page))))
            qFatal("cannot store the words");
    }
    if (!book->commitPageChanges())
        qFatal("cannot store the words");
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

    // Searching: "Folvenn" lies on a few pages, "孩子" and "page" in about a line in six, "的" in
    // every line; "孩子 学校" holds two words and "没有的词" is found nowhere.
    const QStringList searches = {QStringLiteral("Folvenn"), QStringLiteral("孩子"), QStringLiteral("的"),
                                  QStringLiteral("孩子 学校"), QStringLiteral("page"), QStringLiteral("没有的词")};
    BookText text;
    for (int page = 0; page < pages; ++page)
        text.addPage(page, typesetPage(page));
    bool searchQuickEnough = true;
    for (const QString& typed : searches) {
        qsizetype found = 0;
        const double milliseconds =
            BestMilliseconds(5, [] {}, [&] { found = text.find(SearchWords(typed)).size(); });
        searchQuickEnough = searchQuickEnough && milliseconds < kMostSearchMilliseconds;
        out << qSetRealNumberPrecision(2) << "search \"" << typed << "\" in " << pages << " pages of "
            << kLinesOnAPage << " lines: " << found << " lines in " << milliseconds << " ms" << Qt::endl;
    }
    text = BookText();

    // The reader reads a book's words once, off the screen's thread, then answers each search
    // with the lines listed and the first one gone to.
    typesetEveryPage(longBook, pages);
    const double reading = BestMilliseconds(5, [&] { text = BookText(); }, [&] {
        if (!ReadShownWords(QString(), longBook, pages - 1, text))
            qFatal("cannot read the words");
    });
    text = BookText();
    out << qSetRealNumberPrecision(1) << "words of " << pages << " typeset pages read from the book file in "
        << reading << " ms" << Qt::endl;
    const double withoutWords = megabytes("VmRSS");
    if (!window->openBook(longBook))
        qFatal("cannot open the book");
    window->showSearch(true);
    auto* search = window->findChild<SearchPanel*>();
    search->search(QStringLiteral("孩子"));
    auto* status = window->findChild<QLabel*>(QStringLiteral("searchStatus"));
    while (!status->text().startsWith(QStringLiteral("共")))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    out << "resident with the words read: " << megabytes("VmRSS") - withoutWords << " MB more" << Qt::endl;
    for (const QString& typed : searches) {
        const double milliseconds = BestMilliseconds(5, [&] { view.finishAnimation(); }, [&] {
            search->search(typed);
            window->repaint();
        });
        searchQuickEnough = searchQuickEnough && milliseconds < kMostSearchMilliseconds;
        out << qSetRealNumberPrecision(2) << "reader's search \"" << typed << "\": " << status->text() << " in "
            << milliseconds << " ms" << Qt::endl;
    }
    out << "every search under " << kMostSearchMilliseconds << " ms: " << verdict(searchQuickEnough) << Qt::endl;
    window.reset();
    return quickEnough && smallEnough && searchQuickEnough ? 0 : 1;
}
