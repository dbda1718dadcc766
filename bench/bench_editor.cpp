// Times the page editor's load on a freshly opened book, from creating the window to page 0
// on show, against extracting the same book's pages and pristine copies alone; and the
// editor's save after one page changed against saving the whole book. Prints each ratio with
// its target. Every page carries the words of a typeset page. Exit code 1 when a target is
// missed.
//   bench_editor [PAGES]   (default 500)
// With --open, times whole processes instead: the program started on a book of PAGES pages
// (default 5000) and on one of 20, each until the editor's first paint of page 0, five runs
// of each in turns; prints the load average and the ratio (target <= 1.5).
//   bench_editor --open [PAGES]
// The process it times: started as the program is with a book to open, it ends right after
// the editor painted page 0.
//   bench_editor --open-child BOOK
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/programwindows.h"
#include "app/startwindow.h"
#include "app/windowedapplication.h"
#include "bench/benchsupport.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/booksession.h"
#include "bookstore/pagefiles.h"
#include "bookstore/pagelayers.h"
#include "bookstore/workfolder.h"
#include "colour/colourchoice.h"
#include "editor/pageeditorwindow.h"
#include "platform/fontsubstitutions.h"
#include "platform/jpegencoder.h"
#include "platform/pagecanvases.h"
#include "platform/pagesize.h"
#include "widgets/appwindows.h"

namespace {

// A book of pages sample pages, each with the words of a typeset page. A long book repeats the
// first pages' pictures: making thousands of them would take minutes.
void makeBook(const QString& bookPath, int pages)
{
    constexpr int kDistinctPages = 500;
    QList<QByteArray> pictures;
    std::unique_ptr<BookFile> book;
    const QByteArray words = TextLayerToJson(SamplePageWords());
    if (!BookFile::create(bookPath, DefaultBookPassword(), book) ||
        !book->savePages(
            qint16(pages - 1),
            [&](int page, QByteArray& bytes) {
                if (page < kDistinctPages)
                    pictures.append(SamplePageJpeg(page));
                bytes = pictures[page % kDistinctPages];
                return Status::Ok();
            },
            [&](int, QByteArray& json) {
                json = words;
                return Status::Ok();
            }))
        qFatal("cannot make the book");
}

// As main() starts the program with a book to open, ending right after the page editor's page
// view is first painted: the page view shows page 0 from the editor's load on.
int openChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    PrepareWindowedApplication(app, QStringLiteral("org.folvenn.Folvenn"));
    struct FirstPaint : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("Picture10") &&
                qobject_cast<QWidget*>(watched)->window()->objectName() == QLatin1String("Form2"))
                QTimer::singleShot(0, [] { std::_Exit(0); }); // once this paint is done
            return false;
        }
    } firstPaint;
    app.installEventFilter(&firstPaint);
    ProgramWindows windows;
    StartWindow& start = windows.startWindow();
    start.move(start.screen()->availableGeometry().center() - start.rect().center());
    start.show();
    if (const QString refused = start.openGivenBook(QString::fromLocal8Bit(argv[2])); !refused.isEmpty())
        qFatal("the book did not open: %s", qPrintable(refused));
    return app.exec();
}

// The whole program until the editor's first paint, on a long book and on a short one.
int timeWholeOpening(int pages)
{
    QTextStream out(stdout);
    constexpr int kShortBook = 20;
    constexpr int kRuns = 5;
    QTemporaryDir temp;
    // Each book in a folder of its own, as its work folder goes beside it.
    const QList<int> sizes{kShortBook, pages};
    QStringList books;
    for (int size : sizes) {
        const QString folder = temp.path() + QStringLiteral("/%1").arg(size);
        QDir().mkpath(folder);
        books << folder + QStringLiteral("/bench.gc");
        makeBook(books.last(), size);
    }
    // The program's own folder, away from the user's.
    qputenv("FOLVENN_HOME", QFile::encodeName(temp.path() + QStringLiteral("/home")));
    const QString loadBefore = LoadAverage();
    QList<QList<double>> times(sizes.size());
    for (int run = 0; run < kRuns; ++run) {
        // In turns, the first of each pair alternating, so a change in the machine's load
        // falls on both.
        for (int i = 0; i < sizes.size(); ++i) {
            const int which = (run + i) % sizes.size();
            // A fresh work folder: the child ends without closing the book.
            QDir(QFileInfo(books[which]).path() + QStringLiteral("/dzs")).removeRecursively();
            times[which].append(
                RunCommand(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-child"), books[which]})
                    .milliseconds);
        }
    }
    const auto median = [](QList<double> list) {
        std::sort(list.begin(), list.end());
        return list[list.size() / 2];
    };
    for (int i = 0; i < sizes.size(); ++i) {
        QStringList each;
        for (double ms : std::as_const(times[i]))
            each << QString::number(ms, 'f', 0);
        out << QStringLiteral("%1 pages: %2 ms (runs: %3)\n")
                   .arg(sizes[i])
                   .arg(median(times[i]), 0, 'f', 0)
                   .arg(each.join(QLatin1Char(' ')));
    }
    const double ratio = median(times[1]) / median(times[0]);
    const double bestRatio =
        *std::min_element(times[1].begin(), times[1].end()) / *std::min_element(times[0].begin(), times[0].end());
    out << QStringLiteral("opening to the first paint, %1 pages against %2: median ratio %3, fastest %4 "
                          "(target <= 1.50) %5; load average %6 before, %7 after\n")
               .arg(pages)
               .arg(kShortBook)
               .arg(ratio, 0, 'f', 2)
               .arg(bestRatio, 0, 'f', 2)
               .arg(ratio <= 1.5 ? QStringLiteral("ok") : QStringLiteral("MISSED"))
               .arg(loadBefore, LoadAverage());
    return ratio <= 1.5 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--open-child") && argc == 3)
        return openChild(argc, argv);
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    if (mode == QLatin1String("--open"))
        return timeWholeOpening(argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5000);
    QTextStream out(stdout);
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    const qint16 lastPage = qint16(pages - 1);

    QTemporaryDir temp;
    const QString bookPath = temp.path() + QStringLiteral("/bench.gc");
    makeBook(bookPath, pages);
    std::unique_ptr<BookFile> book;

    BookSession session;
    ColourChoice colours;
    PageCanvases canvases;
    AppWindows noWindows; // the editor opens nothing while it loads
    std::unique_ptr<PageEditorWindow> editor;
    session.setBookPath(bookPath);
    const QString workDir = session.workDir();
    // Both sides write into an empty work folder and start without an open book.
    auto freshFolder = [&] {
        QDir(workDir).removeRecursively();
        PrepareWorkFolder(session.bookDir(), true);
    };
    const int runs = 5;

    const auto closeEditor = [&] {
        editor.reset();
        session.disconnect();
        freshFolder();
    };
    const auto openEditor = [&] {
        editor.reset(PageEditorWindow::create(session, colours, canvases, noWindows));
        editor->show();
        QCoreApplication::processEvents();
    };
    const double load = BestMilliseconds(runs, closeEditor, openEditor);

    const double extract = BestMilliseconds(runs, [&] {
        freshFolder();
        book.reset();
        BookFile::open(bookPath, DefaultBookPassword(), book);
    }, [&] {
        ExtractReport report;
        ExtractPages(*book, lastPage, workDir, {PageFileName, PristineFileName}, report);
        ExtractTextLayers(*book, lastPage, workDir, {LayerFileName, PristineLayerFileName});
    });

    bool met = true;
    const auto report = [&](const QString& what, double measured, const QString& against, double baseline,
                            double target) {
        const double ratio = measured / baseline;
        met = met && ratio <= target;
        out << QStringLiteral("%1: %2 ms, %3 %4 ms, ratio %5 (target <= %6) %7\n")
                   .arg(what)
                   .arg(measured, 0, 'f', 1)
                   .arg(against)
                   .arg(baseline, 0, 'f', 1)
                   .arg(ratio, 0, 'f', 2)
                   .arg(target, 0, 'f', 2)
                   .arg(ratio <= target ? QStringLiteral("ok") : QStringLiteral("MISSED"));
    };
    report(QStringLiteral("editor load, %1 pages").arg(pages), load, QStringLiteral("extraction alone"), extract, 1.5);

    // A long book's pages are written on a thread after page 0 shows: when the last one is, which
    // a save right after opening waits for.
    const double allWritten = BestMilliseconds(runs, closeEditor, [&] {
        openEditor();
        session.pages().ensureAllPages();
    });
    out << QStringLiteral("every page written, from creating the editor: %1 ms (extraction alone %2 ms)\n")
               .arg(allWritten, 0, 'f', 1)
               .arg(extract, 0, 'f', 1);

    // The editor's save after one page changed: the history finds the page, the book takes it
    // in place. Against the whole book written anew, as every save did before. Both durable.
    editor.reset(PageEditorWindow::create(session, colours, canvases, noWindows));
    PageEditorModel& model = editor->model();
    model.goTo(pages / 2);
    qint32 colour = 0;
    // A page filled and printed on again: its picture and its words change.
    const auto changeOnePage = [&] {
        colours.setPaletteColour(colour++);
        model.fillCurrentPage();
        // Filling left the page without words: these are all it has.
        session.pages().writeFile(pages / 2, PageStore::File::Words, TextLayerToJson(SamplePageWords()));
        model.recordEdit();
    };
    const double changedSave = BestMilliseconds(runs, changeOnePage, [&] { model.save(); });
    const double wholeSave = BestMilliseconds(runs, changeOnePage, [&] { session.save(); });
    report(QStringLiteral("editor save, 1 of %1 pages changed").arg(pages), changedSave,
           QStringLiteral("whole-book save"), wholeSave, 0.1);
    editor.reset();
    return met ? 0 : 1;
}
