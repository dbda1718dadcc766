// Times the page editor's load on a freshly opened book, from creating the window to page 0
// on show, against extracting the same book's pages and pristine copies alone; and the
// editor's save after one page changed against saving the whole book. Prints each ratio with
// its target. Every page carries the words of a typeset page. Exit code 1 when a target is
// missed.
//   bench_editor [PAGES]   (default 500)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <functional>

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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTextStream out(stdout);
    const int pages = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    const qint16 lastPage = qint16(pages - 1);

    QTemporaryDir temp;
    const QString bookPath = temp.path() + QStringLiteral("/bench.gc");
    std::unique_ptr<BookFile> book;
    const QByteArray words = TextLayerToJson(SamplePageWords());
    if (!BookFile::create(bookPath, DefaultBookPassword(), book) ||
        !book->savePages(
            lastPage,
            [](int page, QByteArray& bytes) {
                bytes = SamplePageJpeg(page);
                return Status::Ok();
            },
            [&](int, QByteArray& json) {
                json = words;
                return Status::Ok();
            }))
        qFatal("cannot make the book");
    book.reset();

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

    const double load = BestMilliseconds(runs, [&] {
        editor.reset();
        session.disconnect();
        freshFolder();
    }, [&] {
        editor.reset(PageEditorWindow::create(session, colours, canvases, noWindows));
        editor->show();
        QCoreApplication::processEvents();
    });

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
