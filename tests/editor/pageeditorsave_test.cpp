/*
 * Tests Command24, which restores a page from its W copy, and Command28, which saves the book
 * file. Also checks that what is drawn on the shown page reaches its file before anything turns
 * away or reads the pages. drawOnPage fills a box of kInk on the page view's surface. Saves are
 * checked through rowsOf and ys1Of on the book path: one row per page equal to its work file, and
 * the last page number. A failing save must show one message other than kSaved and leave the old
 * book bytes.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "bookstore/booksession.h"
#include "editor/pageeditorwindow.h"
#include "platform/pagewrite.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/fakeservices.h"
#include "widgets/controlplacement.h"
#include "widgets/picturebox.h"

namespace {

const QString kSaved = QStringLiteral("保存完毕！");
const QColor kInk(20, 20, 200);

// Draws a box over the middle of the page view, for good.
void drawOnPage(PictureBox& view)
{
    Surface& page = view.surface();
    page.setPersistent(true);
    // The box corners are given in twips and converted to pixel points for the surface.
    page.fillRect(TwipsToPixelPoint(QPointF(1000, 1500)), TwipsToPixelPoint(QPointF(3000, 3500)), kInk);
}

TEST_F(EditorTest, RestoreBringsBackThePristinePage)
{
    openBook(3);
    click("Command7");
    click("Command7");
    drawOnPage(pageView());
    // Writing the drawn surface to ye2.jpg makes the page differ from ye2W.jpg; after Command24
    // the two match byte for byte and page 2 stays on show.
    ASSERT_TRUE(WritePageImage(pageView().surface(), workFile(QStringLiteral("ye2.jpg"))).ok());
    ASSERT_TRUE(sameColour(shownColour(), kInk));

    click("Command24");

    EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye2.jpg"))), fileBytes(workFile(QStringLiteral("ye2W.jpg"))));
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(book.currentPage(), 2);
}

TEST_F(EditorTest, RestoreWithoutAPristineCopyLeavesPageAndViewAsTheyAre)
{
    openBook(3);
    drawOnPage(pageView());
    ASSERT_TRUE(WritePageImage(pageView().surface(), workFile(QStringLiteral("ye0.jpg"))).ok());
    const QByteArray drawn = fileBytes(workFile(QStringLiteral("ye0.jpg")));
    // With the W copy gone, Command24 must leave both the drawn file and the view untouched.
    ASSERT_TRUE(QFile::remove(workFile(QStringLiteral("ye0W.jpg"))));

    click("Command24");

    EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye0.jpg"))), drawn);
    EXPECT_TRUE(sameColour(shownColour(), kInk));
}

// What is drawn on a page reaches its file before anything shows another page or reads the
// page files, so turning away and back, or opening a window that prints, keeps it.
TEST_F(EditorTest, WhatIsDrawnSurvivesAPageTurnAndWhatReadsThePages)
{
    // Buttons to click, or "list N" for a choice of page N from the page list.
    const struct {
        const char* name;
        QStringList steps;
        const char* asked;  // what the editor asked of the other windows, if anything
    } cases[] = {
        {"next and previous", {"Command7", "Command5"}, nullptr},
        {"previous and next", {"Command5", "Command7"}, nullptr},
        {"the page list", {"list 4", "list 2"}, nullptr},
        {"preview", {"Command12"}, "previewBook"},
        {"the line editor", {"Command1"}, "openLineEditor"},
    };
    openBook(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts on page 2 with the view showing the stored page, not yet drawn on.
        form->model().goTo(2);
        form->showCurrentPage();
        ASSERT_FALSE(sameColour(shownColour(), kInk));
        windows.asked.clear();
        drawOnPage(pageView());
        // Persistence is turned off here, so the later checks rest on what the editor wrote to
        // ye2.jpg.
        pageView().surface().setPersistent(false);

        for (const QString& step : c.steps) {
            // "list N" emits the list's activated signal for index N directly, without a click.
            if (step.startsWith(QLatin1String("list ")))
                emit combo("Combo3").activated(step.mid(5).toInt());
            else
                click(step.toLatin1().constData());
        }

        // Each step list ends back on page 2 or never leaves it, so both the view and the file
        // must show kInk.
        EXPECT_EQ(book.currentPage(), 2);
        EXPECT_TRUE(sameColour(shownColour(), kInk));
        EXPECT_TRUE(sameColour(QImage(workFile(QStringLiteral("ye2.jpg"))).pixelColor(132, 173), kInk));
        if (c.asked) {
            EXPECT_TRUE(windows.asked.contains(QLatin1String(c.asked))) << windows.asked.join(' ').toStdString();
        }
        // The next case starts from the page as it was.
        ASSERT_TRUE(QFile::remove(workFile(QStringLiteral("ye2.jpg"))));
        ASSERT_TRUE(QFile::copy(workFile(QStringLiteral("ye2W.jpg")), workFile(QStringLiteral("ye2.jpg"))));
    }
}

TEST_F(EditorTest, SaveStoresThePageOnShowAndEveryPageFile)
{
    openBook(5);
    click("Command7");
    click("Command7");
    drawOnPage(pageView());
    pageView().surface().setPersistent(false);

    click("Command28");

    ASSERT_EQ(fakeMessages().shown, QStringList{kSaved});
    // openBook(5) gives pages 0 to 5, hence six rows, each equal to its work file; ys1Of must read
    // 5.
    const QList<QByteArray> rows = rowsOf(bookPath());
    ASSERT_EQ(rows.size(), 6);
    for (int page = 0; page <= 5; ++page)
        EXPECT_EQ(rows[page], fileBytes(workFile(QStringLiteral("ye%1.jpg").arg(page)))) << page;
    EXPECT_EQ(ys1Of(bookPath()), 5);
    EXPECT_TRUE(rows[2].startsWith("\xFF\xD8")) << "the page on show is stored as a JPEG";
    EXPECT_TRUE(sameColour(QImage::fromData(rows[2]).pixelColor(132, 173), kInk));
    EXPECT_TRUE(sameColour(shownColour(), kInk));
    EXPECT_EQ(book.currentPage(), 2);

    // A second save adds nothing to the pages.
    click("Command28");
    // Equal rows show that the second save appended no pages.
    EXPECT_EQ(rowsOf(bookPath()), rows);
}

TEST_F(EditorTest, SaveAfterANewPageCountStoresTheNewCount)
{
    openBook(1);
    combo("Combo7").setEditText(QStringLiteral("7"));
    fakeMessages().answers << QStringLiteral("继续");
    click("Command23");
    click("Command28");

    EXPECT_EQ(ys1Of(bookPath()), 7);
    // A last page of 7 means eight rows, pages 0 to 7.
    EXPECT_EQ(rowsOf(bookPath()).size(), 8);
}

enum class Breakage { BookFileReplacedByAFolder, WorkFolderGone, APageFileGone };

class FailingSave : public EditorTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(FailingSave, SaysWhyAndKeepsTheBookFile)
{
    openBook(3);
    click("Command16"); // a change, so that the save has pages to write
    const QByteArray before = fileBytes(bookPath());
    // keptBook follows the old book bytes; only the folder case moves them to a .away name.
    QString keptBook = bookPath();
    switch (GetParam()) {
    case Breakage::BookFileReplacedByAFolder:
        keptBook += QStringLiteral(".away");
        ASSERT_TRUE(QFile::rename(bookPath(), keptBook));
        ASSERT_TRUE(QDir().mkdir(bookPath()));
        break;
    case Breakage::WorkFolderGone:
        ASSERT_TRUE(QDir(book.workDir()).removeRecursively());
        break;
    case Breakage::APageFileGone:
        ASSERT_TRUE(QFile::remove(workFile(QStringLiteral("ye3.jpg"))));
        break;
    }

    click("Command28");

    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_NE(fakeMessages().shown[0], kSaved);
    EXPECT_FALSE(fakeMessages().shown[0].isEmpty());
    // Whatever broke, the old book bytes are still there.
    EXPECT_EQ(fileBytes(keptBook), before);
}

INSTANTIATE_TEST_SUITE_P(Breakages, FailingSave,
                         ::testing::Values(Breakage::BookFileReplacedByAFolder, Breakage::WorkFolderGone,
                                           Breakage::APageFileGone));

} // namespace
