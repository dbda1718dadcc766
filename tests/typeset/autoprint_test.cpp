/*
 * Tests autoPrint, which prints a text page after page, starting after the current page, until the
 * text or the pages 0 … 10 run out. The tests check which pages get lines and how many, where the
 * current page ends up, the stream state and the progress calls. They also check that a cancel or
 * a failing page stops the run and keeps the place for printToNextPage. Further runs on several
 * press workers, and runs carrying pages through callbacks, must match printing page by page
 * through the folder's files.
 */
#include "tests/typeset/typesetterfixture.h"

#include <QFile>
#include <tuple>

#include "bookstore/booksession.h"
#include "platform/textlayer.h"

namespace {

using State = Typesetter::StreamState;
using ProgressCall = std::tuple<int, int, int>;

// One run: the page it starts from, its text, and what it must leave behind.
struct AutoCase {
    const char* name;
    int currentPage;
    QString text;
    QList<int> printed;      // the pages printed, in order
    QList<int> linesOnPage;  // the lines on each of them
    int currentAfter;
    State stateAfter;
};

// Failure messages name the case by its name rather than by its bytes.
void PrintTo(const AutoCase& c, std::ostream* out)
{
    *out << c.name;
}

class AutoPrintTest : public TypesetterTest, public ::testing::WithParamInterface<AutoCase> {};

// Pages 0 … 10, 13 lines per page.
TEST_P(AutoPrintTest, PrintsPageAfterPageUntilTheTextOrThePagesRunOut)
{
    const AutoCase& c = GetParam();
    // Printing starts on the page after this one.
    book.setCurrentPage(c.currentPage);
    QList<ProgressCall> calls;
    ASSERT_TRUE(typesetter
                    .autoPrint(c.text, TypesetSettings(),
                               [&](int page, int pass, int passes) {
                                   calls.append({page, pass, passes});
                                   return true;
                               })
                    .ok());
    EXPECT_EQ(shown, c.printed);
    EXPECT_EQ(book.currentPage(), c.currentAfter);
    EXPECT_EQ(typesetter.streamState(), c.stateAfter);
    for (qsizetype i = 0; i < c.printed.size(); ++i)
        EXPECT_EQ(bands(c.printed[i]).size(), c.linesOnPage[i]) << "page " << c.printed[i];
    // Every page outside the printed list must have no bands, so nothing is written past where the
    // run stopped.
    for (int page = 0; page <= 10; ++page)
        if (!c.printed.contains(page)) {
            EXPECT_TRUE(bands(page).isEmpty()) << "page " << page;
        }
    // One call before each page printed, counting the passes fixed at the start.
    const int passes = 10 - c.currentPage + 1;
    QList<ProgressCall> expected;
    for (qsizetype i = 0; i < c.printed.size(); ++i)
        expected.append({c.printed[i], int(i) + 1, passes});
    EXPECT_EQ(calls, expected);
}

// At 13 lines a page, 30 lines fill pages 2 and 3 and leave 4 lines on page 4. 100 lines started
// from page 9 fill only page 10. Page 10 has no next page, and a text of one blank never opens the
// stream.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPrintTest,
    ::testing::Values(
        AutoCase{"the text runs out", 1, numberedLines(30), {2, 3, 4}, {13, 13, 4}, 4, State::Finished},
        AutoCase{"the pages run out", 9, numberedLines(100), {10}, {13}, 10, State::Finished},
        AutoCase{"on the last page", 10, numberedLines(30), {}, {}, 10, State::Finished},
        AutoCase{"an empty text", 1, QStringLiteral(" "), {}, {}, 1, State::NotOpen}),
    [](const ::testing::TestParamInfo<AutoCase>& info) { return std::to_string(info.index); });

TEST_F(TypesetterTest, AutoPrintAfterTheTextIsFinishedDoesNothing)
{
    // Three manual presses finish the 30 lines on pages 2, 3 and 4.
    for (int press = 0; press < 3; ++press)
        typesetter.printToNextPage(numberedLines(30), TypesetSettings());
    ASSERT_EQ(typesetter.streamState(), Typesetter::StreamState::Finished);
    // autoPrint on a finished stream still succeeds but writes nothing more.
    EXPECT_TRUE(typesetter.autoPrint(numberedLines(30), TypesetSettings()).ok());
    EXPECT_EQ(shown, (QList<int>{2, 3, 4}));
    EXPECT_TRUE(bands(5).isEmpty());
}

TEST_F(TypesetterTest, AutoPrintGoesOnFromTheLinesPrintedByHand)
{
    typesetter.printToNextPage(numberedLines(30), TypesetSettings());
    typesetter.autoPrint(numberedLines(30), TypesetSettings());
    EXPECT_EQ(shown, (QList<int>{2, 3, 4}));
    EXPECT_EQ(bands(3).size(), 13);
    EXPECT_EQ(bands(4).size(), 4);
}

TEST_F(TypesetterTest, CancellingStopsBeforeTheNextPageAndKeepsThePlace)
{
    // The callback passes pass 1 and refuses pass 2, so only page 2 is printed.
    ASSERT_TRUE(typesetter.autoPrint(numberedLines(30), TypesetSettings(),
                                     [](int, int pass, int) { return pass < 2; })
                    .ok());
    EXPECT_EQ(shown, QList<int>{2});
    EXPECT_EQ(book.currentPage(), 2);
    EXPECT_EQ(bands(2).size(), 13);
    EXPECT_TRUE(bands(3).isEmpty());
    EXPECT_EQ(typesetter.streamState(), Typesetter::StreamState::Open);

    typesetter.printToNextPage(numberedLines(30), TypesetSettings());
    EXPECT_EQ(typesetter.pageLines().first(), QString(14, QLatin1Char('I')));
}

// The bytes of every page's picture and layer file, pages 0 … 10; a missing file is empty.
QList<QByteArray> workFiles(const BookSession& book)
{
    QList<QByteArray> files;
    for (int page = 0; page <= 10; ++page) {
        // Picture first, then layer, so entry 2p is page p's picture and entry 2p + 1 is its
        // layer.
        for (const QString& path : {book.pagePath(page), book.layerPath(page)}) {
            QFile file(path);
            files.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
    }
    return files;
}

class AutoPrintPressTest : public TypesetterTest, public ::testing::WithParamInterface<int> {};

// The page command prints one page at a time on the page canvas: an automatic run on any
// number of workers must leave the very same files and the engine in the same place.
TEST_P(AutoPrintPressTest, WritesTheSameFilesAsPrintingPageByPage)
{
    // Line n is n letters wide, so the later pages have lines too long.
    const QString text = numberedLines(100);
    QList<int> runOverByHand;
    // Prints by hand to the end and collects every page whose lines ran over.
    while (typesetter.streamState() != State::Finished) {
        ASSERT_TRUE(typesetter.printToNextPage(text, TypesetSettings()).ok());
        runOverByHand += typesetter.pagesRunOver();
    }
    const QList<QByteArray> byHand = workFiles(book);
    const QList<int> shownByHand = shown;
    const int currentByHand = book.currentPage();
    // Makes sure the long lines really ran over, so comparing pagesRunOver means something.
    ASSERT_FALSE(runOverByHand.isEmpty());

    // Restores the pages, removes every layer, clears the typesetter and the shown record, and
    // returns to page 1, so the automatic run starts as the manual one did.
    makePages(10);
    for (int page = 0; page <= 10; ++page)
        QFile::remove(book.layerPath(page));
    typesetter.clear();
    shown.clear();
    book.setCurrentPage(1);
    typesetter.setPressWorkers(GetParam());
    ASSERT_TRUE(typesetter.autoPrint(text, TypesetSettings()).ok());

    const QList<QByteArray> automatic = workFiles(book);
    ASSERT_EQ(automatic.size(), byHand.size());
    for (qsizetype i = 0; i < byHand.size(); ++i)
        EXPECT_EQ(automatic[i], byHand[i]) << (i % 2 ? "layer of page " : "picture of page ") << i / 2;
    EXPECT_EQ(shown, shownByHand);
    EXPECT_EQ(typesetter.pagesRunOver(), runOverByHand);
    EXPECT_EQ(book.currentPage(), currentByHand);
    EXPECT_TRUE(typesetter.textUsedUp());
}

INSTANTIATE_TEST_SUITE_P(Workers, AutoPrintPressTest, ::testing::Values(1, 2, 3, 8));

TEST_F(TypesetterTest, PagesComposedAheadOfACancelAreNotWritten)
{
    // With three workers, pages can be composed ahead of the one being reported; those past the
    // cancel must not reach the disk.
    typesetter.setPressWorkers(3);
    const QList<QByteArray> before = workFiles(book);
    ASSERT_TRUE(typesetter.autoPrint(numberedLines(100), TypesetSettings(),
                                     [](int, int pass, int) { return pass < 3; })
                    .ok());
    // pass < 3 lets pages 2 and 3 through and refuses the third.
    EXPECT_EQ(shown, (QList<int>{2, 3}));
    EXPECT_EQ(book.currentPage(), 3);
    const QList<QByteArray> after = workFiles(book);
    // Pages 4 … 10 and their layers, untouched.
    EXPECT_EQ(after.mid(8), before.mid(8));
    EXPECT_EQ(typesetter.streamState(), State::Open);

    ASSERT_TRUE(typesetter.printToNextPage(numberedLines(100), TypesetSettings()).ok());
    EXPECT_EQ(typesetter.pageLines().first(), QString(27, QLatin1Char('I')));
}

TEST_F(TypesetterTest, AutoPrintFetchesPagesInOrderAndStopsAtOneThatFails)
{
    typesetter.setPressWorkers(2);
    const QList<QByteArray> before = workFiles(book);
    QList<int> fetched;
    // The fourth argument fetches each page before it is printed; failing on page 5 must end the
    // run with that status.
    const Status failed = typesetter.autoPrint(numberedLines(100), TypesetSettings(), {}, [&](int page) {
        fetched.append(page);
        return page == 5 ? Status::Error(QStringLiteral("第 5 页取不出来。")) : Status::Ok();
    });
    EXPECT_EQ(failed.message(), QStringLiteral("第 5 页取不出来。"));
    // Pages are fetched in order, and none after the failing one is fetched, even with two
    // workers.
    EXPECT_EQ(fetched, (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(shown, (QList<int>{2, 3, 4}));
    EXPECT_EQ(book.currentPage(), 4);
    // Entries from 10 on, which are page 5 and later, are unchanged.
    EXPECT_EQ(workFiles(book).mid(10), before.mid(10));
    EXPECT_EQ(typesetter.streamState(), State::Open);

    // The lines after page 4's are next.
    ASSERT_TRUE(typesetter.printToNextPage(numberedLines(100), TypesetSettings()).ok());
    EXPECT_EQ(typesetter.pageLines().first(), QString(40, QLatin1Char('I')));
}

// A run that carries its pages in memory: what it hands back for each page.
struct Carried {
    int page = 0;
    QByteArray picture;
    QByteArray words;
};

class AutoPrintCarriedTest : public TypesetterTest, public ::testing::WithParamInterface<int> {
protected:
    // Page 3 holds words from before; the run's lines go after them.
    void wordsFromBefore()
    {
        // A single Across line of text near the top left of page 3, written as that page's layer
        // file.
        const TextLayer before{{QStringLiteral("旧字"), QRect(10, 10, 20, 12), PrintedLine::Direction::Across,
                                QStringLiteral("宋体"), 10, QColor(Qt::black)}};
        QFile layer(book.layerPath(3));
        ASSERT_TRUE(layer.open(QIODevice::WriteOnly));
        layer.write(TextLayerToJson(before));
    }

    // Takes each page from the work folder's files, and records what comes back.
    Typesetter::PageCarrier carrier()
    {
        // The first function loads a page's picture and its layer bytes; a missing layer gives
        // empty words.
        return {[this](int page, QByteArray& picture, QByteArray& words) {
                    taken.append(page);
                    picture = pageBytes(page);
                    QFile layer(book.layerPath(page));
                    words = layer.open(QIODevice::ReadOnly) ? layer.readAll() : QByteArray();
                    return Status::Ok();
                },
                [this](int page, const QByteArray& picture, const QByteArray& words) {
                    // Handed back before the page is reported.
                    EXPECT_EQ(shown.size(), put.size());
                    put.append({page, picture, words});
                    return Status::Ok();
                }};
    }

    QList<int> taken;
    QList<Carried> put;
};

// The same bytes as the page files a run through the folder writes, on any number of workers,
// in page order; the folder itself is left as it was.
TEST_P(AutoPrintCarriedTest, HandsBackTheBytesThePageFilesWouldHoldAndLeavesTheFolderAlone)
{
    const QString text = numberedLines(100);
    wordsFromBefore();
    typesetter.setPressWorkers(GetParam());
    ASSERT_TRUE(typesetter.autoPrint(text, TypesetSettings()).ok());
    // The reference: what a run through the folder's files wrote, showed and ran over.
    const QList<QByteArray> throughFiles = workFiles(book);
    const QList<int> shownThroughFiles = shown;
    const QList<int> runOverThroughFiles = typesetter.pagesRunOver();

    makePages(10);
    for (int page = 0; page <= 10; ++page)
        QFile::remove(book.layerPath(page));
    wordsFromBefore();
    typesetter.clear();
    shown.clear();
    book.setCurrentPage(1);
    // The folder as it was before the carried run, which must leave it exactly so.
    const QList<QByteArray> before = workFiles(book);
    const Typesetter::PageCarrier pages = carrier();
    ASSERT_TRUE(typesetter.autoPrint(text, TypesetSettings(), {}, pages).ok());

    EXPECT_EQ(workFiles(book), before);
    EXPECT_EQ(shown, shownThroughFiles);
    EXPECT_EQ(typesetter.pagesRunOver(), runOverThroughFiles);
    ASSERT_EQ(put.size(), shown.size());
    for (qsizetype i = 0; i < put.size(); ++i) {
        const int page = put[i].page;
        EXPECT_EQ(page, shown[i]);
        // Each page handed back must hold the bytes the folder run wrote for it, entries 2p and 2p
        // + 1.
        EXPECT_EQ(put[i].picture, throughFiles[2 * page]) << "picture of page " << page;
        EXPECT_EQ(put[i].words, throughFiles[2 * page + 1]) << "words of page " << page;
    }
    // Pages are taken in the order they are reported; the mid lets workers take more beyond the
    // last one reported.
    EXPECT_EQ(taken.mid(0, shown.size()), shown);
}

INSTANTIATE_TEST_SUITE_P(Workers, AutoPrintCarriedTest, ::testing::Values(1, 2, 8));

TEST_P(AutoPrintCarriedTest, ACancelHandsBackOnlyThePagesReported)
{
    typesetter.setPressWorkers(GetParam());
    const QList<QByteArray> before = workFiles(book);
    const Typesetter::PageCarrier pages = carrier();
    // pass < 3 stops before the third page, so only pages 2 and 3 may be handed back, however many
    // the workers took.
    ASSERT_TRUE(typesetter.autoPrint(numberedLines(100), TypesetSettings(), [](int, int pass, int) { return pass < 3; },
                                     pages)
                    .ok());
    EXPECT_EQ(shown, (QList<int>{2, 3}));
    ASSERT_EQ(put.size(), 2);
    EXPECT_EQ(put[0].page, 2);
    EXPECT_EQ(put[1].page, 3);
    EXPECT_EQ(workFiles(book), before);
    EXPECT_EQ(typesetter.streamState(), State::Open);
    ASSERT_TRUE(typesetter.printToNextPage(numberedLines(100), TypesetSettings()).ok());
    EXPECT_EQ(typesetter.pageLines().first(), QString(27, QLatin1Char('I')));
}

TEST_F(TypesetterTest, ACarriedRunStopsAtAPageThatCannotBeHandedBack)
{
    typesetter.setPressWorkers(2);
    // Only the picture is supplied; the words stay empty.
    const Typesetter::PageCarrier pages{[this](int page, QByteArray& picture, QByteArray&) {
                                            picture = pageBytes(page);
                                            return Status::Ok();
                                        },
                                        [](int page, const QByteArray&, const QByteArray&) {
                                            // Handing back page 4 fails, so only pages 2 and 3 are
                                            // reported and page 3 stays current.
                                            return page == 4 ? Status::Error(QStringLiteral("第 4 页放不回去。"))
                                                             : Status::Ok();
                                        }};
    const Status failed = typesetter.autoPrint(numberedLines(100), TypesetSettings(), {}, pages);
    EXPECT_EQ(failed.message(), QStringLiteral("第 4 页放不回去。"));
    EXPECT_EQ(shown, (QList<int>{2, 3}));
    EXPECT_EQ(book.currentPage(), 3);
}

} // namespace
