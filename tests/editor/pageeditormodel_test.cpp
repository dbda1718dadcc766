/*
 * Checks the page editor model without a window, over a work folder filled the way the editor's
 * load fills it. The fixture owns the book session, colour choice and canvases that the model is
 * built on. openBook prepares the book and returns the model. The tests cover page moves and their
 * limits, readiness of the page list, page count changes, insertion, and the edit lock.
 */
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include "bookstore/booksession.h"
#include "bookstore/workfolder.h"
#include "colour/colourchoice.h"
#include "editor/pageeditormodel.h"
#include "platform/colourvalue.h"
#include "platform/pagecanvases.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/tempfolder.h"

namespace {

// The model over a book whose pages are extracted as the editor's load does, without a window.
class PageEditorModelTest : public ::testing::Test {
protected:
    // Book path, then work folder, page count and extraction, in the order the editor's load uses.
    // Each step must succeed.
    PageEditorModel& openBook(int lastPage)
    {
        const QString path = temp.file(QStringLiteral("book.gc"));
        makeColouredBook(path, lastPage);
        book.setBookPath(path);
        EXPECT_TRUE(PrepareWorkFolder(book.bookDir(), true));
        EXPECT_TRUE(book.readPageCount().ok());
        ExtractReport report;
        EXPECT_TRUE(book.extractForEditing(report).ok());
        return model;
    }
    QColor centreOf(int page)
    {
        // Centre colour of the page file, or an invalid colour when it cannot be read.
        const QImage image(book.pagePath(page));
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    }

    TempFolder temp;
    BookSession book;
    ColourChoice colours;
    PageCanvases canvases;
    // Declared after book, colours and canvases, so those are built first and are still alive when
    // the model uses them.
    PageEditorModel model{book, colours, canvases};
};

TEST_F(PageEditorModelTest, PreviousStopsAtPageZero)
{
    openBook(3);
    model.goTo(1);
    model.showPreviousPage();
    EXPECT_EQ(model.currentPage(), 0);
    model.showPreviousPage();
    EXPECT_EQ(model.currentPage(), 0);
    EXPECT_EQ(model.shownPageNumber(), 0);
}

TEST_F(PageEditorModelTest, NextStopsAtTheLastPage)
{
    openBook(3);
    EXPECT_EQ(model.nextPage(), 1);
    model.goTo(3);
    EXPECT_EQ(model.nextPage(), 3);
    EXPECT_EQ(model.currentPage(), 3);
}

TEST_F(PageEditorModelTest, NextOnASinglePageBookShowsNothingAndStaysOnPageZero)
{
    openBook(0);
    // A shown number of -1, so the test can see that nextPage leaves it alone.
    model.setShownPageNumber(-1);
    EXPECT_EQ(model.nextPage(), std::nullopt);
    EXPECT_EQ(model.currentPage(), 0);
    EXPECT_EQ(model.shownPageNumber(), -1);
}

TEST_F(PageEditorModelTest, AChoiceFromThePageListCountsOnlyOnceTheListIsReady)
{
    openBook(3);
    // Before the list is ready, a choice is refused and the page stays 0.
    EXPECT_FALSE(model.choosePage(2));
    EXPECT_EQ(model.currentPage(), 0);
    model.setPageListReady(true);
    EXPECT_TRUE(model.choosePage(2));
    EXPECT_EQ(model.currentPage(), 2);
    // 7 is past the last page: the current page stops at 3, but the shown number keeps 7.
    EXPECT_TRUE(model.choosePage(7));
    EXPECT_EQ(model.currentPage(), 3) << "at most the last page";
    EXPECT_EQ(model.shownPageNumber(), 7) << "the number shows as chosen";
}

TEST_F(PageEditorModelTest, PageCountGrowsAndShrinksWithPagesOfThePaletteColour)
{
    openBook(2);
    model.goTo(2);
    colours.setPaletteColour(0x40A020);
    // Growing to last page 5 resets the current page to 0. It refills every page, the old ones
    // included, in the palette colour, each with a W copy.
    const PageEditorModel::PageCountOutcome grown = model.setPageCount(QStringLiteral("5"));
    EXPECT_TRUE(grown.accepted);
    EXPECT_TRUE(grown.status.ok());
    EXPECT_EQ(model.lastPage(), 5);
    EXPECT_EQ(model.currentPage(), 0);
    for (int page = 0; page <= 5; ++page) {
        EXPECT_TRUE(sameColour(centreOf(page), ColourValueToQColor(0x40A020))) << page;
        EXPECT_TRUE(QFileInfo::exists(book.pristinePath(page))) << page;
    }

    // Spaces around the number are ignored.
    const PageEditorModel::PageCountOutcome shrunk = model.setPageCount(QStringLiteral(" 1 "));
    EXPECT_TRUE(shrunk.accepted);
    EXPECT_EQ(model.lastPage(), 1);
}

TEST_F(PageEditorModelTest, PageCountThatIsNoWholeNumberUpToTheLimitIsRefused)
{
    openBook(2);
    // Empty, non-numeric, negative, fractional, and one past the largest last page, 32767; each is
    // refused with a message.
    for (const char* text : {"", "abc", "-1", "32768", "2.5"}) {
        const PageEditorModel::PageCountOutcome outcome = model.setPageCount(QString::fromUtf8(text));
        EXPECT_FALSE(outcome.accepted) << text;
        EXPECT_FALSE(outcome.status.message().isEmpty()) << text;
        EXPECT_EQ(model.lastPage(), 2) << text;
        // A refusal leaves the pages as they were.
        EXPECT_TRUE(sameColour(centreOf(1), pageColour(1))) << text;
    }
}

TEST_F(PageEditorModelTest, InsertionMakesRoomBeforeTheCurrentPageAndLeavesTheBookFileToTheSave)
{
    openBook(2);
    model.goTo(1);
    EXPECT_TRUE(model.insertPage().ok());
    EXPECT_EQ(model.lastPage(), 3);
    // Insertion raises only the model's count; the book file keeps 2 until a save.
    EXPECT_EQ(ys1Of(book.bookPath()), 2) << "the book file's count still matches its rows";
    EXPECT_EQ(model.currentPage(), 1);
    const int pages[] = {0, 0, 1, 2}; // page 1 keeps a copy of the page before it
    for (int n = 0; n <= 3; ++n)
        EXPECT_TRUE(sameColour(centreOf(n), pageColour(pages[n]))) << n;
}

TEST_F(PageEditorModelTest, InsertionIsRefusedWhenThePageCountIsFull)
{
    openBook(2);
    book.setLastPage(32767);
    const Status refused = model.insertPage();
    // A last page of 32767 is reported as 32768 pages.
    EXPECT_EQ(refused.message(), QStringLiteral("书本已经有 32768 页，不能再插入页。"));
    EXPECT_EQ(model.lastPage(), 32767);
    EXPECT_EQ(ys1Of(book.bookPath()), 2);
}

TEST_F(PageEditorModelTest, EditLockStoresNothingUntilToggledThenAlternates)
{
    // Runs without a book. The lock starts closed with no code stored; the first toggle stores
    // "9999", the next "1111", and so on alternately.
    EXPECT_FALSE(model.editingAllowed());
    EXPECT_EQ(model.editLockCode(), QString());
    model.toggleEditLock();
    EXPECT_TRUE(model.editingAllowed());
    EXPECT_EQ(model.editLockCode(), QStringLiteral("9999"));
    model.toggleEditLock();
    EXPECT_FALSE(model.editingAllowed());
    EXPECT_EQ(model.editLockCode(), QStringLiteral("1111"));
}

} // namespace
