/*
 * Drives a ReaderWindow through its keys, buttons and views to check how a reader moves around a
 * book: the page label and page box, thumbnails, remembered direction and last page, damaged
 * pages, long books read in part, full screen and refused movies. Each test opens a book made with
 * makeBookIn through ReaderNavigation::open, which builds a window on the fixture's session and
 * fake windows and waits until it is exposed. Turns animate, so checks of the spread or label come
 * after settle(). Work that lands later, such as pages written or thumbnails drawn, is waited for
 * with the EVENTUALLY macros, and pages are told apart by colour through pageAt.
 */
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/workfolder.h"
#include "reader/pageflipview.h"
#include "reader/readerwindow.h"
#include "widgets/elidedlabel.h"
#include "reader/thumbnailstrip.h"
#include "tests/reader/readerfixture.h"
#include "tests/support/eventually.h"
#include "tests/support/fakeservices.h"

namespace {

// Chinese comes through the input method, not as keys.
void typeByInputMethod(QWidget& box, const QString& text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    // sendEvent delivers the event at once, so the box holds the committed text before the next
    // key arrives.
    QCoreApplication::sendEvent(&box, &typed);
}

// A reader window of the test's own with a book it opened itself.
class ReaderNavigation : public ReaderTest {
protected:
    ReaderWindow& open(const QString& bookPath)
    {
        // Assigning destroys any window from an earlier open, which lets one test open several
        // books in turn.
        window = std::make_unique<ReaderWindow>(session, windows);
        const Status s = window->openBook(bookPath);
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        window->show();
        // Waits until the window is on screen, so grabs and key clicks reach painted widgets.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    template <typename Control>
    Control& control(const char* name) const
    {
        return ControlNamed<Control>(*window, name);
    }
    PageFlipView& view() const { return *window->pageView(); }
    QString pageNumbers() const { return control<QLabel>("pageLabel").text(); }
    // Finishing the turn's animation brings the spread and the label to their end state.
    void settle() const { view().finishAnimation(); }
    // The page files in the reader's own folder.
    QStringList pageFiles() const
    {
        return QDir(WorkDirOf(window->book().ownFolder())).entryList({QStringLiteral("ye*.jpg")}, QDir::Files);
    }

    std::unique_ptr<ReaderWindow> window;
};

TEST_F(ReaderNavigation, ShowsTheNumbersOfTheOpenPagesAndThePageCount)
{
    open(makeBookIn(QStringLiteral("书"), 19));
    // lastPage 19 gives pages 0 … 19; the label counts the 19 that come after the cover.
    EXPECT_EQ(pageNumbers(), QStringLiteral("封面 / 共 19 页")) << "the cover alone";
    view().turnForward();
    // The label changes only once the turn's animation is over.
    EXPECT_EQ(pageNumbers(), QStringLiteral("封面 / 共 19 页")) << "until the page is over";
    settle();
    EXPECT_EQ(pageNumbers(), QStringLiteral("第 1–2 页 / 共 19 页"));
    QTest::keyClick(&view(), Qt::Key_PageDown);
    settle();
    EXPECT_EQ(pageNumbers(), QStringLiteral("第 3–4 页 / 共 19 页"));
    QTest::keyClick(&view(), Qt::Key_End);
    settle();
    // With 19 pages, the last one stands alone.
    EXPECT_EQ(pageNumbers(), QStringLiteral("第 19 页 / 共 19 页"));
    QTest::keyClick(&view(), Qt::Key_Home);
    settle();
    EXPECT_EQ(pageNumbers(), QStringLiteral("封面 / 共 19 页"));

    open(makeBookIn(QStringLiteral("一页"), 0));
    // lastPage 0 is a cover with no pages after it, so the count is 0.
    EXPECT_EQ(pageNumbers(), QStringLiteral("封面 / 共 0 页")) << "a book of its cover alone, as the web edition says";
}

TEST_F(ReaderNavigation, GoesToAPageByTheBoxAndByTypingItsNumberAndEnter)
{
    open(makeBookIn(QStringLiteral("书"), 19));
    auto& box = control<QLineEdit>("pageBox");
    // Typing 15 and Return opens the spread 15–16, empties the box and gives focus back to the
    // view.
    QTest::keyClicks(&box, QStringLiteral("15"));
    QTest::keyClick(&box, Qt::Key_Return);
    settle();
    EXPECT_EQ(view().spread(), (Spread{15, 16}));
    EXPECT_EQ(pageNumbers(), QStringLiteral("第 15–16 页 / 共 19 页"));
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_TRUE(view().hasFocus()) << "the keys go back to the pages";

    // The cover by its name; an empty box or half a name stays as it is.
    typeByInputMethod(box, QStringLiteral("封"));
    // Half of the cover's name goes nowhere and stays in the box; the second character completes
    // the name, and Return then opens the cover spread {-1, 0}.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), QStringLiteral("封"));
    EXPECT_EQ(view().spread(), (Spread{15, 16}));
    typeByInputMethod(box, QStringLiteral("面"));
    QTest::keyClick(&box, Qt::Key_Return);
    settle();
    EXPECT_EQ(view().spread(), (Spread{-1, 0}));
    EXPECT_EQ(pageNumbers(), QStringLiteral("封面 / 共 19 页"));
    // Anything else is refused as it is typed.
    QTest::keyClicks(&box, QStringLiteral("x"));
    EXPECT_TRUE(box.text().isEmpty()) << "only numbers and the cover's name are taken";

    QTest::keyClick(&view(), Qt::Key_Home);
    settle();
    // Digits typed on the view gather in the box and wait for Enter.
    QTest::keyClick(&view(), Qt::Key_1);
    QTest::keyClick(&view(), Qt::Key_5);
    EXPECT_EQ(box.text(), QStringLiteral("15")) << "the number typed shows in the box";
    EXPECT_EQ(view().spread(), (Spread{-1, 0})) << "nothing turns before Enter";
    QTest::keyClick(&view(), Qt::Key_Enter);
    settle();
    EXPECT_EQ(view().spread(), (Spread{15, 16}));
    EXPECT_TRUE(box.text().isEmpty());

    // 99 is past page 19, so it lands on the last spread {19, -1}.
    QTest::keyClick(&view(), Qt::Key_9);
    QTest::keyClick(&view(), Qt::Key_9);
    QTest::keyClick(&view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(view().spread(), (Spread{19, -1})) << "past the end is the last page";
    QTest::keyClick(&view(), Qt::Key_3);
    // Escape drops the 3 just typed, so Return has nothing to go to.
    QTest::keyClick(&view(), Qt::Key_Escape);
    QTest::keyClick(&view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(view().spread(), (Spread{19, -1})) << "Escape drops the number typed";
}

TEST_F(ReaderNavigation, ThumbnailsGoToTheSpreadClickedAndFollowTheTurns)
{
    open(makeBookIn(QStringLiteral("书"), 19));
    auto* strip = window->findChild<ThumbnailStrip*>(QStringLiteral("thumbnailStrip"));
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->isVisible());
    // T shows the strip and checks its button, and the view shrinks to sit above the strip.
    QTest::keyClick(&view(), Qt::Key_T);
    ASSERT_TRUE(strip->isVisible());
    EXPECT_TRUE(control<QPushButton>("thumbnailButton").isChecked());
    EXPECT_LE(view().geometry().bottom(), strip->geometry().top()) << "the pages make room for the strip";

    // Named as the pages are everywhere.
    EXPECT_EQ(strip->model()->index(0, 0).data().toString(), QStringLiteral("封面"));
    // Row n is page n: row 0 is the cover by its name, the others by number, with the label's
    // wording as the tooltip.
    EXPECT_EQ(strip->model()->index(7, 0).data().toString(), QStringLiteral("7"));
    EXPECT_EQ(strip->model()->index(7, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("第 7 页"));

    // Page 7's thumbnail is page 7 made small.
    const QModelIndex seventh = strip->model()->index(7, 0);
    // A thumbnail is drawn only after it scrolls into sight, so the test waits for the colour at
    // (20, 50), below the page number.
    strip->scrollTo(seventh);
    ASSERT_EVENTUALLY_EQ(pageOfColour(strip->model()->data(seventh, Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(
                     20, 50)),
                 7);
    // Clicking page 7 opens the spread 7–8 and selects both of its rows.
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualRect(seventh).center());
    settle();
    EXPECT_EQ(view().spread(), (Spread{7, 8}));
    auto selected = [&] {
        QList<int> pages;
        for (const QModelIndex& index : strip->selectionModel()->selectedIndexes())
            pages << index.row();
        std::sort(pages.begin(), pages.end());
        return pages;
    };
    EXPECT_EQ(selected(), (QList<int>{7, 8}));

    // At the end only row 19 is selected, and it is scrolled into the viewport.
    QTest::keyClick(&view(), Qt::Key_End);
    settle();
    EXPECT_EQ(selected(), (QList<int>{19}));
    EXPECT_TRUE(strip->viewport()->rect().intersects(strip->visualRect(strip->model()->index(19, 0))))
        << "the open page is scrolled into sight";

    // Hiding the strip gives the view back its usual 575 × 396 at (13, 10), the same geometry it
    // has after leaving full screen.
    control<QPushButton>("thumbnailButton").click();
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(view().geometry(), QRect(13, 10, 575, 396));
}

TEST_F(ReaderNavigation, DirectionAndThePageLastReadAreRememberedForEachBook)
{
    // Two books, so the settings made for one can be seen not to reach the other.
    const QString book = makeBookIn(QStringLiteral("书"), 19);
    const QString other = makeBookIn(QStringLiteral("别的"), 9);
    open(book);
    EXPECT_FALSE(control<QCheckBox>("rightToLeftBox").isChecked());
    EXPECT_FALSE(control<QPushButton>("continueButton").isVisible()) << "nothing read yet";
    // Reads right to left up to page 9, then closes the window.
    control<QCheckBox>("rightToLeftBox").click();
    EXPECT_TRUE(view().isRightToLeft());
    view().goToPage(9);
    settle();
    window.reset();

    open(book);
    EXPECT_TRUE(control<QCheckBox>("rightToLeftBox").isChecked());
    EXPECT_TRUE(view().isRightToLeft());
    // Reopening restores the direction but not the page: it starts at the cover.
    EXPECT_EQ(view().spread(), (Spread{-1, 0})) << "it opens at the cover and offers to go on";
    auto& offer = control<QPushButton>("continueButton");
    EXPECT_TRUE(offer.isVisible());
    // After page 9 was reached the offer names page 10, and taking it opens the spread 9–10.
    EXPECT_EQ(offer.text(), QStringLiteral("接着读第 10 页"));
    EXPECT_FALSE(QApplication::activeModalWidget()) << "an offer, not a question";
    offer.click();
    settle();
    EXPECT_EQ(view().spread(), (Spread{9, 10}));
    EXPECT_FALSE(offer.isVisible());
    window.reset();

    open(other);
    // The other book shows neither the first book's direction nor an offer.
    EXPECT_FALSE(view().isRightToLeft()) << "another book keeps its own direction";
    EXPECT_FALSE(control<QPushButton>("continueButton").isVisible());
    view().turnForward();
    settle();
    window.reset();

    open(book);
    EXPECT_TRUE(control<QPushButton>("continueButton").isVisible());
    // The first book still offers to go on at its next open, and any turn takes the offer away.
    view().turnForward();
    settle();
    EXPECT_FALSE(control<QPushButton>("continueButton").isVisible()) << "the first turn takes the offer away";
}

// A book whose page 3 holds no picture and whose last two pages have no row: the missing rows
// are told once the book's rows are read, page 3 once it is shown.
TEST_F(ReaderNavigation, ADamagedPageShowsBlankWithTheMessageOpeningGives)
{
    // Page 3 is replaced with bytes that are no picture, and the last page is set to 7 while rows
    // exist only for 0 … 5, so pages 6 and 7 have no rows.
    const QString path = temp.file(QStringLiteral("坏/book.gc"));
    makeTestBook(path, 5);
    {
        std::unique_ptr<BookFile> book;
        ASSERT_TRUE(BookFile::open(path, DefaultBookPassword(), book).ok());
        BookFile::PageRows rows;
        ASSERT_TRUE(book->readPageRows(rows).ok());
        ASSERT_TRUE(book->beginPageChanges().ok());
        ASSERT_TRUE(book->replacePage(rows, 3, "no picture at all").ok());
        ASSERT_TRUE(book->commitPageChanges().ok());
        ASSERT_TRUE(book->writeLastPage(7).ok());
    }
    open(path);
    // The cover is on screen at once, before the rows are read.
    EXPECT_EQ(pageAt(view(), rightSpot(view())), 0) << "the cover shows before the rows are read";
    // The rows are read later, and their one message names pages 6 and 7 as replaced by blanks.
    ASSERT_EVENTUALLY_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown[0].contains(QStringLiteral("缺少的第 6、7 页已换成空白页")))
        << fakeMessages().shown[0].toStdString();
    auto& note = control<QLabel>("noteLabel");

    // On the spread 3–4, page 3 on the left is white and page 4 on the right keeps its colour.
    view().goToPage(3);
    settle();
    // The note about page 3 appears only once that page is shown; it carries the full text as its
    // tooltip and shows a shortened text that fits the label's width.
    ASSERT_EVENTUALLY_TRUE(note.isVisible());
    EXPECT_EQ(note.text(), QStringLiteral("书本文件已损坏：第 3 页不是图片，已换成空白页。"));
    EXPECT_EQ(note.toolTip(), note.text());
    const QString noteShown = qobject_cast<ElidedLabel*>(&note)->shownText();
    EXPECT_LE(note.fontMetrics().horizontalAdvance(noteShown), note.width()) << "the note fits its place: " << noteShown.toStdString();
    const QImage shown = view().grab().toImage();
    EXPECT_EQ(shown.pixelColor(leftSpot(view()).toPoint()), QColor(Qt::white)) << "page 3 is blank";
    EXPECT_EQ(pageAt(view(), rightSpot(view())), 4);

    // Turning to 5–6 hides the note, and page 6, which has no row, turns white once it is loaded.
    view().turnForward();
    settle();
    EXPECT_FALSE(note.isVisible());
    EXPECT_EQ(pageAt(view(), leftSpot(view())), 5);
    ASSERT_EVENTUALLY_EQ(view().grab().toImage().pixelColor(rightSpot(view()).toPoint()), QColor(Qt::white));
}

// 300 pages: the first spread shows with only the pages near it written, and the others
// come when they are turned to.
TEST_F(ReaderNavigation, ALongBookShowsBeforeItIsReadAndItsLaterPagesComeWhenTurnedTo)
{
    // lastPage 299 makes 300 pages, counting the cover.
    open(makeBookIn(QStringLiteral("长"), 299));
    EXPECT_EQ(view().pageCount(), 300);
    EXPECT_EQ(pageAt(view(), rightSpot(view())), 0);
    // At open only a handful of page files are written; page 6 follows later, and page 20 not yet.
    EXPECT_LE(pageFiles().size(), 10) << pageFiles().join(' ').toStdString();
    ASSERT_EVENTUALLY_TRUE(pageFiles().contains(PageFileName(6)));
    EXPECT_FALSE(pageFiles().contains(PageFileName(20)));

    // The spread 151–152 shows colours 1 and 2, because the repeating colours cannot tell page 151
    // from page 1.
    view().goToPage(151);
    settle();
    ASSERT_EVENTUALLY_EQ(pageAt(view(), leftSpot(view())), 151 % 10);
    ASSERT_EVENTUALLY_EQ(pageAt(view(), rightSpot(view())), 152 % 10);
    EXPECT_TRUE(pageFiles().contains(PageFileName(151)));
    // Fewer than 40 files, and decoded pages within 8 of 151: pages far from the open spread are
    // let go.
    EXPECT_LT(pageFiles().size(), 40) << "only pages near those read";
    for (int page : view().pages().decodedPages())
        EXPECT_LE(std::abs(page - 151), 8) << "pages far away are let go: " << page;
}

TEST_F(ReaderNavigation, FullScreenKeepsTheSpreadWholeAndEscapeLeavesIt)
{
    open(makeBookIn(QStringLiteral("书"), 5));
    // F11 makes the view fill the whole window and hides the full-screen button.
    QTest::keyClick(&view(), Qt::Key_F11);
    ASSERT_TRUE(window->isFullScreen());
    EXPECT_EQ(view().geometry(), window->rect()) << "the pages take the whole screen";
    EXPECT_FALSE(control<QPushButton>("fullScreenButton").isVisible());
    const QRectF book = view().bookArea();
    // 2 × 265 / 347 ≈ 1.527 is the shape of two test pages side by side; the spread keeps it
    // within 0.02 and stays inside the view.
    EXPECT_NEAR(book.width() / book.height(), 2.0 * 265 / 347, 0.02) << "the spread keeps its shape";
    EXPECT_TRUE(view().rect().contains(book.toRect()));

    // Escape brings back the 600 × 485 window and the view's usual place.
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(window->size(), QSize(600, 485));
    EXPECT_EQ(view().geometry(), QRect(13, 10, 575, 396));

    // The button enters full screen too, and F11 leaves it as well.
    control<QPushButton>("fullScreenButton").click();
    EXPECT_TRUE(window->isFullScreen());
    QTest::keyClick(&view(), Qt::Key_F11);
    EXPECT_FALSE(window->isFullScreen());
}

TEST_F(ReaderNavigation, AnotherMovieIsStillSaidNotToBePlayed)
{
    open(makeBookIn(QStringLiteral("书"), 3));
    temp.write(QStringLiteral("other.swf"), "FWS another movie");
    // The fake file dialog will answer other.swf to whatever Command2 asks.
    fakeDialogs().answers = {temp.file(QStringLiteral("other.swf"))};
    control<QPushButton>("Command2").click();
    // One message says another swf cannot be played, and the 4 pages (lastPage 3 plus the cover)
    // stay shown.
    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown[0].contains(QStringLiteral("不能放映别的swf文件")))
        << fakeMessages().shown[0].toStdString();
    EXPECT_EQ(view().pageCount(), 4) << "the book stays shown";
}

} // namespace
