/*
 * Tests how the page editor window moves between the pages of an opened book. It covers the
 * Command5 and Command7 buttons, the Page Up and Page Down keys, the page list Combo3, and page
 * files written outside the editor. Each test opens a book through openBook of the EditorTest
 * fixture and drives the window with simulated clicks and keys. It then checks that the book's
 * current page, the page in the view, the shown number and the list's text agree.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "bookstore/booksession.h"
#include "bookstore/pagestore.h"
#include "platform/surface.h"
#include "editor/pageeditorwindow.h"
#include "tests/editor/editorfixture.h"

namespace {

class Navigation : public EditorTest {
protected:
    // Picks an entry of the page list's drop-down with the mouse, as a user does.
    void choose(const QString& entry)
    {
        // showPopup lays out the list's view first, so visualRect of the row found by its text is
        // a real on-screen rectangle to click at its centre.
        QComboBox& list = combo("Combo3");
        list.showPopup();
        QAbstractItemView* view = list.view();
        const QRect item = view->visualRect(view->model()->index(list.findText(entry), 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    }

    // The four checks cover the book, the view's page, the number the view reports and the list's
    // text, so a step that updates only some of them fails; step names the step in each failure
    // message.
    void expectOnPage(int page, const std::string& step)
    {
        EXPECT_EQ(book.currentPage(), page) << step;
        EXPECT_EQ(shownPage(), page) << step;
        EXPECT_EQ(shownNumber(), page) << step;
        EXPECT_EQ(combo("Combo3").currentText(), QString::number(page)) << step;
    }
};

// A page written by another window or command (the line editor, the free-text printer, undo)
// shows as soon as its file changes when it is the page on show; other pages leave the view be.
TEST_F(Navigation, TheViewFollowsTheShownPagesFileWhoeverWritesIt)
{
    openBook(3);
    click("Command7"); // 下一页
    ASSERT_EQ(shownPage(), 1);
    // The shared page canvas is filled with one colour so that replacePage writes a page whose
    // look is known.
    Surface& canvas = canvases.page();
    canvas.setBackgroundColour(QColor(200, 30, 40));
    canvas.clear();

    // Page 1 is on show, so replacing page 2 must leave the view where it is.
    ASSERT_TRUE(book.pages().replacePage(canvas, 2).ok());
    EXPECT_EQ(shownPage(), 1) << "another page changed";

    // Replacing the page on show makes the view take up the new file and its painted colour while
    // keeping number 1.
    ASSERT_TRUE(book.pages().replacePage(canvas, 1).ok());
    EXPECT_TRUE(sameColour(shownColour(), QColor(200, 30, 40))) << shownColour().name().toStdString();
    EXPECT_EQ(shownNumber(), 1);
}

TEST_F(Navigation, MovesBetweenPagesAndStopsAtBothEnds)
{
    openBook(5);
    struct Step {
        const char* what;
        int page;
    };
    // With pages 0 to 5: Command5 at 0 stays at 0, choosing 3 jumps there, two Command7 clicks
    // reach 5, a third stays at 5, Command5 gives 4, choosing 0 returns to 0 and Command5 there
    // stays at 0.
    const Step steps[] = {
        {"Command5", 0}, {"3", 3}, {"Command7", 4}, {"Command7", 5},
        {"Command7", 5}, {"Command5", 4}, {"0", 0}, {"Command5", 0},
    };
    for (const Step& step : steps) {
        // Names starting with Command are buttons to click; any other text is a page-list entry to
        // choose.
        if (QByteArray(step.what).startsWith("Command"))
            click(step.what);
        else
            choose(QString::fromLatin1(step.what));
        expectOnPage(step.page, step.what);
    }
}

TEST_F(Navigation, PageUpAndPageDownTurnPagesAsTheButtonsDo)
{
    openBook(3);
    const struct {
        Qt::Key key;
        int page;
    } steps[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 3},
                 {Qt::Key_PageUp, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_PageUp, 0}, {Qt::Key_PageUp, 0}};
    // openBook(3) ends at page 3, so the fourth Page Down and the last Page Up test that both ends
    // hold.
    for (const auto& s : steps) {
        QTest::keyClick(form, s.key);
        expectOnPage(s.page, s.key == Qt::Key_PageUp ? "Page Up" : "Page Down");
    }
}

TEST_F(Navigation, TypingIntoThePageListDoesNotChangeThePage)
{
    openBook(5);
    // Typed text and Return alone must not move the page: book, view and number all stay at 0.
    QLineEdit* field = combo("Combo3").lineEdit();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Return);

    EXPECT_EQ(book.currentPage(), 0);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(shownNumber(), 0);
}

TEST_F(Navigation, NextOnASinglePageBookChangesNothing)
{
    openBook(0);
    // With only page 0 there is nowhere to go, and the -1 set first shows that the view was not
    // redrawn by the click.
    form->model().setShownPageNumber(-1); // a number no page has
    click("Command7");

    EXPECT_EQ(book.currentPage(), 0);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(shownNumber(), -1) << "untouched";
}

TEST_F(Navigation, NextOntoAPageThatCannotBeLoadedStaysWhereItIs)
{
    openBook(3);
    choose(QStringLiteral("1"));
    // Without page 2's file the next page cannot load, so book, view and list must all stay on
    // page 1.
    ASSERT_TRUE(QFile::remove(workFile(QStringLiteral("ye2.jpg"))));
    click("Command7");
    expectOnPage(1, "after next");

    // A file that exists but is no picture is the second page that cannot be loaded.
    QFile broken(workFile(QStringLiteral("ye2.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    click("Command7");
    expectOnPage(1, "after next onto a broken file");
}

} // namespace
