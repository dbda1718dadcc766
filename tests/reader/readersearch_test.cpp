/*
 * Checks the reader's search over the words stored with a book's pages: opening and closing the
 * panel, the lines listed and the status text, moving between hits, the outline drawn around a
 * hit, and reading words from a folder. addWords stores a text layer for each page through
 * BookFile. ReaderSearch::open waits until the window is active, because the search keys are
 * window shortcuts. search() types into the box and waits until the status no longer reports work
 * in progress; only then are the spread, list and outline checked. Outlines are compared with
 * boxInView, which maps a box from test-page pixels onto the view.
 */
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/workfolder.h"
#include "reader/pageflipview.h"
#include "reader/readerwindow.h"
#include "reader/shownwords.h"
#include "tests/reader/readerfixture.h"
#include "tests/support/eventually.h"

using namespace Qt::StringLiterals;

namespace {

PrintedLine printed(const QString& text, const QRect& box)
{
    // One line of a text layer: its text and its box in page pixels.
    PrintedLine line;
    line.text = text;
    line.box = box;
    return line;
}

// The words the test books carry, below the page numbers; the other pages have none.
const QMap<int, TextLayer>& testWords()
{
    // Built once and shared. Every box starts 120 pixels or more down, clear of the number drawn
    // in the top fifth of a 347-pixel page (about 69 pixels).
    static const QMap<int, TextLayer> words = {
        {2, {printed(u"Hello world"_s, {20, 120, 120, 18}), printed(u"second line"_s, {20, 150, 150, 18})}},
        {5, {printed(u"hello again"_s, {40, 200, 110, 20})}},
        {8, {printed(u"HELLO at the end"_s, {60, 260, 180, 22})}},
    };
    return words;
}

void addWords(const QString& bookPath, const QMap<int, TextLayer>& words)
{
    std::unique_ptr<BookFile> book;
    ASSERT_TRUE(BookFile::open(bookPath, DefaultBookPassword(), book).ok());
    ASSERT_TRUE(book->beginPageChanges().ok());
    // Pages are replaced in key order inside one begin/commit pair; a failed ASSERT returns from
    // this helper before the commit.
    for (auto page = words.cbegin(); page != words.cend(); ++page)
        ASSERT_TRUE(book->replaceTextLayer(page.key(), TextLayerToJson(page.value())).ok());
    ASSERT_TRUE(book->commitPageChanges().ok());
}

// Where box, in the pixels of a 265 × 347 test page, lies in the view when that page is
// shown on the view's left or right half, unzoomed.
QRectF boxInView(const PageFlipView& view, bool onLeftHalf, const QRect& box)
{
    const QRectF book = view.bookArea();
    // The left page is the left half of the book area, and the right page starts at its centre.
    const QRectF page(onLeftHalf ? book.left() : book.center().x(), book.top(), book.width() / 2, book.height());
    // One scale factor per axis: a book area 530 wide gives pages 265 wide and across = 1, so the
    // box keeps its size and only moves.
    const qreal across = page.width() / 265;
    const qreal down = page.height() / 347;
    return QRectF(page.left() + box.x() * across, page.top() + box.y() * down, box.width() * across,
                  box.height() * down);
}

void expectNear(const QRectF& actual, const QRectF& expected)
{
    // Half a pixel either way allows for rounding.
    EXPECT_NEAR(actual.left(), expected.left(), 0.5);
    EXPECT_NEAR(actual.top(), expected.top(), 0.5);
    EXPECT_NEAR(actual.width(), expected.width(), 0.5);
    EXPECT_NEAR(actual.height(), expected.height(), 0.5);
}

// The outline's colour in a few rows above box, where its line runs.
bool outlinedAbove(const QImage& shown, const QRectF& box)
{
    // Looks at the five rows from four above the box's top down to the top itself, at the box's
    // horizontal centre.
    for (int y = int(box.top()) - 4; y <= int(box.top()); ++y) {
        const QColor c = shown.pixelColor(int(box.center().x()), y);
        // A reddish pixel passes. Page 5 has hue 180, and its own red is about 235 × (1 − 200/255)
        // ≈ 51, so there only the outline passes.
        if (c.red() > 180 && c.blue() < 100)
            return true;
    }
    return false;
}

class ReaderSearch : public ReaderTest {
protected:
    // Pages 0 … 9, words on pages 2, 5 and 8.
    QString makeBookWithWords(const QMap<int, TextLayer>& words = testWords())
    {
        // lastPage 9 gives ten pages, with words on three of them.
        const QString path = makeBookIn(u"书"_s, 9);
        addWords(path, words);
        return path;
    }
    void open(const QString& bookPath)
    {
        window = std::make_unique<ReaderWindow>(session, windows);
        const Status s = window->openBook(bookPath);
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        window->show();
        window->activateWindow();
        // The search keys are the window's shortcuts, which only its active window hears.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <typename Control>
    Control& control(const char* name) const
    {
        return ControlNamed<Control>(*window, name);
    }
    PageFlipView& view() const { return *window->pageView(); }
    QLineEdit& box() const { return control<QLineEdit>("searchBox"); }
    QListView& list() const { return control<QListView>("searchHits"); }
    QAbstractItemModel& hits() const { return *list().model(); }
    QString status() const { return control<QLabel>("searchStatus").text(); }
    QStringList hitRows() const
    {
        QStringList rows;
        for (int row = 0; row < hits().rowCount(); ++row)
            rows << hits().index(row, 0).data().toString();
        return rows;
    }
    // Ctrl+F, the words and Enter, until the words are read and searched.
    void search(const QString& typed)
    {
        // Ctrl+F opens the panel and focuses the box; the text is then set at once rather than
        // typed key by key.
        QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
        box().setText(typed);
        QTest::keyClick(&box(), Qt::Key_Return);
        // Waits until the status is set and no longer begins with the in-progress wording, then
        // finishes the turn to the first hit.
        WaitUntil([&] { return !status().isEmpty() && !status().startsWith(u"正在"_s); });
        view().finishAnimation();
    }

    std::unique_ptr<ReaderWindow> window;
};

TEST_F(ReaderSearch, CtrlFFromAnywhereInTheWindowOpensTheSearchUnderThePagesAndEscapeClosesIt)
{
    open(makeBookWithWords());
    auto& panel = control<QWidget>("searchPanel");
    EXPECT_FALSE(panel.isVisible());
    view().setFocus();
    // Ctrl+F with the view focused opens the panel below the pages and above the button row,
    // checks the button and focuses the box.
    QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(panel.isVisible());
    EXPECT_TRUE(box().hasFocus());
    EXPECT_EQ(box().placeholderText(), u"搜索"_s);
    EXPECT_TRUE(control<QPushButton>("searchButton").isChecked());
    EXPECT_LE(view().geometry().bottom(), panel.geometry().top()) << "the pages make room for it";
    EXPECT_LE(panel.geometry().bottom(), control<QPushButton>("searchButton").geometry().top())
        << "the row of controls stays clear";

    // Escape in the box closes the panel, unchecks the button, returns focus to the view and gives
    // back the view's usual geometry.
    QTest::keyClick(&box(), Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(control<QPushButton>("searchButton").isChecked());
    EXPECT_TRUE(view().hasFocus()) << "the keys go back to the pages";
    EXPECT_EQ(view().geometry(), QRect(13, 10, 575, 396));

    // From the page box too, and by the bar's button.
    auto& pageBox = control<QLineEdit>("pageBox");
    pageBox.setFocus();
    QTest::keyClick(&pageBox, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(box().hasFocus());
    // The button toggles the panel, and showing the panel again focuses the box.
    control<QPushButton>("searchButton").click();
    EXPECT_FALSE(panel.isVisible());
    control<QPushButton>("searchButton").click();
    EXPECT_TRUE(box().hasFocus());
}

TEST_F(ReaderSearch, ListsEveryLineFoundWithItsPageAndGoesToTheFirst)
{
    open(makeBookWithWords());
    const struct {
        QString typed;
        QStringList rows;
    } cases[] = {
        {u"hello"_s, {u"第 2 页　Hello world"_s, u"第 5 页　hello again"_s, u"第 8 页　HELLO at the end"_s}},
        // Any case, full width as half width, every word in the line.
        {u"ＨＥＬＬＯ"_s, {u"第 2 页　Hello world"_s, u"第 5 页　hello again"_s, u"第 8 页　HELLO at the end"_s}},
        {u"WORLD hello"_s, {u"第 2 页　Hello world"_s}},
        {u"ｌｉｎｅ"_s, {u"第 2 页　second line"_s}},
    };
    // For each typed text, the list holds every matching line as its page label and text, and the
    // status counts the hits and the seven pages without words (ten pages, three of them with
    // words).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        search(c.typed);
        EXPECT_EQ(hitRows(), c.rows);
        EXPECT_EQ(status(), u"共 %1 处，有 7 页没有文字可搜索"_s.arg(c.rows.size()));
        // The view goes to the page of the first row listed.
        const int firstPage = c.rows.first() == u"第 8 页　HELLO at the end"_s ? 8 : 2;
        EXPECT_EQ(view().spread(), Spread::at(Spread::indexOf(firstPage), 10));
        EXPECT_EQ(list().currentIndex().row(), 0);
    }
}

TEST_F(ReaderSearch, EnterAndF3GoToTheNextLineFoundShiftF3ToThePreviousAndAClickToItsOwn)
{
    open(makeBookWithWords());
    search(u"hello"_s);
    ASSERT_EQ(hits().rowCount(), 3);
    // The first hit is on page 2, which shows in the spread 1–2.
    EXPECT_EQ(view().spread(), (Spread{1, 2}));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
        Spread spread;
    } steps[] = {
        {Qt::Key_Return, {}, 1, {5, 6}},
        {Qt::Key_F3, {}, 2, {7, 8}},
        {Qt::Key_F3, {}, 0, {1, 2}},  // round to the first
        {Qt::Key_F3, Qt::ShiftModifier, 2, {7, 8}},  // and back round to the last
        {Qt::Key_F3, Qt::ShiftModifier, 1, {5, 6}},
    };
    // Return and F3 step forward and Shift+F3 steps back, each wrapping round at the ends of the
    // three hits.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.row);
        QTest::keyClick(&box(), step.key, step.modifiers);
        view().finishAnimation();
        EXPECT_EQ(list().currentIndex().row(), step.row);
        EXPECT_EQ(view().spread(), step.spread);
    }

    // F3 from the pages, and a row clicked.
    view().setFocus();
    // F3 from the view goes on from row 1 to row 2.
    QTest::keyClick(&view(), Qt::Key_F3);
    view().finishAnimation();
    EXPECT_EQ(view().spread(), (Spread{7, 8}));
    // A clicked row becomes current, so Enter continues from it.
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(hits().index(0, 0)).center());
    view().finishAnimation();
    EXPECT_EQ(view().spread(), (Spread{1, 2}));
    EXPECT_EQ(list().currentIndex().row(), 0);
    QTest::keyClick(&box(), Qt::Key_Return);
    view().finishAnimation();
    EXPECT_EQ(view().spread(), (Spread{5, 6})) << "Enter goes on from the row clicked";
}

TEST_F(ReaderSearch, OutlinesTheLineFoundOnItsPageAtAnySizeZoomAndDirection)
{
    open(makeBookWithWords());
    search(u"again"_s);
    ASSERT_EQ(view().spread(), (Spread{5, 6}));
    // Page 5's one line; page 5 is the left page of the spread 5–6.
    const QRect box = testWords()[5][0].box;
    const QRectF expected = boxInView(view(), true, box);
    expectNear(view().outlineArea(), expected);
    QImage shown = view().grab().toImage();
    EXPECT_TRUE(outlinedAbove(shown, expected));
    // The box's centre no longer shows page 5's colour, while 40 pixels further down, past the
    // box, the colour is back.
    EXPECT_NE(pageOfColour(shown.pixelColor(expected.center().toPoint())), 5) << "the line is marked";
    EXPECT_EQ(pageOfColour(shown.pixelColor(expected.center().toPoint() + QPoint(0, 40))), 5);

    // Zooming in maps the outline through the zoom's transform.
    view().zoomIn();
    view().zoomIn();
    expectNear(view().outlineArea(), view().zoom().transform().mapRect(expected));
    view().zoomToFit();

    // Smaller pages with the thumbnails shown; read right to left the page lies on the right.
    window->showThumbnails(true);
    // With thumbnails shown the pages shrink and the outline follows; right to left puts page 5 on
    // the right half.
    expectNear(view().outlineArea(), boxInView(view(), true, box));
    control<QCheckBox>("rightToLeftBox").click();
    const QRectF mirrored = boxInView(view(), false, box);
    expectNear(view().outlineArea(), mirrored);
    EXPECT_TRUE(outlinedAbove(view().grab().toImage(), mirrored));

    // The spread 7–8 has no outline; turning back brings it again.
    view().turnForward();
    view().finishAnimation();
    EXPECT_TRUE(view().outlineArea().isEmpty()) << "not on the pages open";
    view().turnBack();
    view().finishAnimation();
    EXPECT_FALSE(view().outlineArea().isEmpty()) << "back with its page";
}

TEST_F(ReaderSearch, EscapeOrANewSearchTakesTheOutlineAway)
{
    open(makeBookWithWords());
    search(u"again"_s);
    const QRectF outline = view().outlineArea();
    ASSERT_FALSE(outline.isEmpty());
    view().setFocus();
    // Escape on the view removes the outline and restores page 5's colour, but the panel and its
    // list remain.
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_FALSE(view().hasOutline());
    EXPECT_TRUE(view().outlineArea().isEmpty());
    const QImage shown = view().grab().toImage();
    EXPECT_FALSE(outlinedAbove(shown, outline));
    EXPECT_EQ(pageOfColour(shown.pixelColor(outline.center().toPoint())), 5);
    EXPECT_TRUE(control<QWidget>("searchPanel").isVisible()) << "the lines found stay listed";

    // F3 goes to a hit again and draws its outline.
    QTest::keyClick(&view(), Qt::Key_F3);
    view().finishAnimation();
    EXPECT_TRUE(view().hasOutline());
    // A search with no hits clears the outline and leaves the spread where it was.
    search(u"nowhere"_s);
    EXPECT_FALSE(view().hasOutline());
    EXPECT_EQ(view().spread(), (Spread{5, 6})) << "nothing to go to";

    search(u"again"_s);
    EXPECT_TRUE(view().hasOutline());
    // Escape in the box closes the search, and the outline goes with it.
    QTest::keyClick(&box(), Qt::Key_Escape);
    EXPECT_FALSE(view().hasOutline()) << "closing the search";
}

TEST_F(ReaderSearch, SaysWhatCannotBeFound)
{
    open(makeBookWithWords());
    // The status quotes what was typed and still counts the seven pages without words; a tooltip
    // explains why those pages cannot be searched.
    search(u"nowhere 你好"_s);
    EXPECT_EQ(status(), u"没有找到“nowhere 你好”，有 7 页没有文字可搜索"_s);
    EXPECT_EQ(hits().rowCount(), 0);
    EXPECT_FALSE(control<QLabel>("searchStatus").toolTip().isEmpty()) << "why some pages cannot be searched";
    search(u"<b>x</b>"_s);
    // Plain text, so the typed tags are shown as typed rather than rendered.
    EXPECT_EQ(control<QLabel>("searchStatus").textFormat(), Qt::PlainText) << "what was typed is shown as typed";

    // Words on every page: nothing to say about the others.
    QMap<int, TextLayer> everywhere;
    // Words on all ten pages, so the status carries no remark about pages without words.
    for (int page = 0; page <= 9; ++page)
        everywhere[page] = {printed(u"page %1"_s.arg(page), {20, 120, 100, 18})};
    const QString full = makeBookIn(u"满"_s, 9);
    addWords(full, everywhere);
    open(full);
    search(u"page"_s);
    EXPECT_EQ(status(), u"共 10 处"_s);
    search(u"nowhere"_s);
    EXPECT_EQ(status(), u"没有找到“nowhere”"_s);

    // A book from before the words were kept says so as soon as the search opens.
    open(makeBookIn(u"旧"_s, 9));
    // A book with no text layers: once the panel opens and the words are read, the status says the
    // book has no searchable words, and a search changes nothing.
    QTest::keyClick(&view(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EVENTUALLY_EQ(status(), u"这本书的页面上没有可搜索的文字"_s);
    search(u"hello"_s);
    EXPECT_EQ(status(), u"这本书的页面上没有可搜索的文字"_s);
    EXPECT_EQ(hits().rowCount(), 0);
}

TEST_F(ReaderSearch, AFolderWithoutItsBookHasTheWordsOfTheLayerFilesBesideItsPages)
{
    // writeMovieFolder lays out pages 0 … 3; page 1 then gets a layer file and page 3 a broken
    // one.
    const QString folder = temp.file(u"页/"_s);
    writeMovieFolder(folder, 4);
    temp.write(u"页/"_s + LayerFileName(1), TextLayerToJson(testWords()[2]));
    temp.write(u"页/"_s + LayerFileName(3), "not a layer");
    BookText text;
    // Without a book the words come from the layer files. The broken layer still lets the read
    // succeed and counts as a page without words, so 3 of the 4 pages have none.
    ASSERT_TRUE(ReadShownWords(folder, QString(), 3, text).ok());
    EXPECT_EQ(text.find(SearchWords(u"world"_s)), (QList<TextHit>{{1, 0}}));
    EXPECT_EQ(text.pagesWithoutWords(), 3);

    // The book's own words when the pages come from it, whatever lies in the folder.
    const QString book = makeBookWithWords();
    // With a book path, the book's layers are used and the folder's files are ignored.
    ASSERT_TRUE(ReadShownWords(folder, book, 9, text).ok());
    EXPECT_EQ(text.find(SearchWords(u"hello"_s)), (QList<TextHit>{{2, 0}, {5, 0}, {8, 0}}));
    // A book path that does not exist fails the read.
    EXPECT_FALSE(ReadShownWords(folder, temp.file(u"nobook.gc"_s), 9, text).ok());
}

} // namespace
