/*
 * Checks the three ways the line editor prints its text onto book pages. Command10 prints the next
 * block onto the page after the current one and makes that page current. Command8 prints the next
 * block over the shown page. Command11 prints page after page under a progress dialog. Between
 * presses the window keeps its place in the text, reported by streamState() as NotOpen, Open or
 * Finished. Shown messages are read from fakeMessages() and printed pages from
 * windows.printedPages.
 */
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "bookstore/booksession.h"
#include "tests/support/fakeservices.h"
#include "tests/support/qtprinters.h"
#include "tests/typeset/lineeditorfixture.h"
#include "typeset/lineeditorwindow.h"

namespace {

using State = Typesetter::StreamState;

TEST_F(LineEditorTest, PrintToNextPageLaysTheTextOverTheFollowingPages)
{
    editor();
    setText(numberedLines(30));
    // 30 lines at 13 per page give 13 + 13 + 4, so the third press uses up the text and the fourth
    // finds the stream Finished.
    for (int press = 0; press < 4; ++press)
        click("Command10");

    EXPECT_EQ(windows.printedPages, (QList<int>{2, 3, 4})) << "the fourth press does nothing";
    EXPECT_EQ(windows.asked.count(QStringLiteral("pagesEdited")), 4) << "each press is a step of its own";
    EXPECT_EQ(book.currentPage(), 4);
    EXPECT_EQ(form().streamState(), State::Finished);
    EXPECT_EQ(bands(2).size(), 13);
    EXPECT_EQ(bands(3).size(), 13);
    EXPECT_EQ(bands(4).size(), 4);
    EXPECT_TRUE(bands(5).isEmpty());
}

TEST_F(LineEditorTest, PrintToCurrentPagePrintsTheNextBlockOverTheShownPage)
{
    editor();
    setText(numberedLines(30));
    click("Command8");
    // The first block's bands are copied here because the second press overwrites page 1's image.
    const QList<InkBand> once = bands(1);
    click("Command8");

    EXPECT_EQ(windows.printedPages, (QList<int>{1, 1}));
    EXPECT_EQ(once.size(), 13);
    // Lines 14 … 26 are longer than lines 1 … 13 at the same places.
    EXPECT_GT(bands(1).first().right, once.first().right);
}

TEST_F(LineEditorTest, APageThatCannotBeReadIsReportedAndNothingIsShown)
{
    editor();
    setText(numberedLines(30));
    // With page 2's file gone, Command10 has no page to print on: nothing may be shown, one
    // message appears and page 1 stays current.
    ASSERT_TRUE(QFile::remove(book.pagePath(2)));
    click("Command10");

    EXPECT_TRUE(windows.printedPages.isEmpty());
    EXPECT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_EQ(book.currentPage(), 1);
}

// 50 lines "H" over pages 2 … 5; lines 14 and 30 (pages 3 and 4) are too long for a page.
QString textRunningOverPages3And4()
{
    QStringList lines(50, QStringLiteral("H"));
    lines[13] = lines[29] = QString(80, QLatin1Char('H'));
    // CR LF is the line end the stream splits on.
    return lines.join(QStringLiteral("\r\n"));
}

TEST_F(LineEditorTest, EachPrintToNextPageTellsWhenItsPageHasALineTooLong)
{
    editor();
    setText(textRunningOverPages3And4());
    QList<QStringList> perPress;
    for (int press = 0; press < 3; ++press) {
        // Cleared before each press, so each entry holds only that press's messages.
        fakeMessages().shown.clear();
        click("Command10");
        perPress.append(fakeMessages().shown);
    }
    // The first press prints page 2, which has no long line, so it shows nothing.
    EXPECT_EQ(perPress, (QList<QStringList>{{},
                                            {QStringLiteral("第 3 页有的行超出了页面右边，请改小字号或每行字节。")},
                                            {QStringLiteral("第 4 页有的行超出了页面右边，请改小字号或每行字节。")}}));
    EXPECT_EQ(windows.printedPages, (QList<int>{2, 3, 4})) << "the pages are printed all the same";
}

TEST_F(LineEditorTest, PrintToCurrentPageAfterTheTextIsUsedUpSaysSo)
{
    editor();
    // Five lines fit in one block, so the first Command8 uses up the text and the second can only
    // report that.
    setText(numberedLines(5));
    click("Command8");
    EXPECT_TRUE(fakeMessages().shown.isEmpty());
    click("Command8");
    EXPECT_EQ(fakeMessages().shown, QStringList{QStringLiteral("文字已经印完了，按“清除”可以从头再印。")});
    EXPECT_EQ(windows.printedPages, QList<int>{1}) << "nothing more is printed";

    // Command13 resets the reading, so the new text prints from its first line again.
    click("Command13");
    setText(numberedLines(5));
    click("Command8");
    EXPECT_EQ(fakeMessages().shown.size(), 1) << "after 清除 the text prints again";
    EXPECT_EQ(windows.printedPages, (QList<int>{1, 1}));
}

TEST_F(LineEditorTest, AFinishAtTheLastPageIsNotCalledTheEndOfTheText)
{
    editor();
    // Page 10 is the book's last page, so Command10 finds no next page. It finishes the stream
    // without printing, and the later Command8 must neither print nor show the end-of-text
    // message.
    book.setCurrentPage(10);
    setText(numberedLines(30));
    click("Command10");
    ASSERT_EQ(form().streamState(), State::Finished);
    click("Command8");
    EXPECT_TRUE(fakeMessages().shown.isEmpty());
    EXPECT_TRUE(windows.printedPages.isEmpty());
}

// Runs "自动印刷" while a zero timer watches its progress dialog as a user would: it notes
// each page the dialog announces and presses "取消" when told to.
class AutoPrint : public LineEditorTest {
protected:
    // The watcher fires on each event-loop pass while click() is inside the run. It looks the
    // dialog up every time because the dialog exists only during the run. Each label text is noted
    // once. The default -1 matches no label, so nothing is cancelled.
    void run(int cancelAtPage = -1)
    {
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* dialog = form().findChild<QProgressDialog*>(QStringLiteral("AutoPrintProgress"));
            if (!dialog || announced.contains(dialog->labelText()))
                return;
            announced << dialog->labelText();
            // Matching the page number inside the label cancels as soon as the dialog announces
            // that page.
            if (dialog->labelText().contains(QString::number(cancelAtPage)))
                dialog->findChild<QPushButton*>()->click();
        });
        watcher.start(0);
        click("Command11");
    }

    QStringList announced;
};

TEST_F(AutoPrint, PrintsUntilTheTextRunsOutAndAnnouncesEachPage)
{
    editor();
    setText(numberedLines(30));
    run();

    EXPECT_EQ(windows.printedPages, (QList<int>{2, 3, 4}));
    EXPECT_EQ(windows.asked.count(QStringLiteral("pagesEdited")), 1) << "the whole run is one step";
    EXPECT_EQ(announced, (QStringList{"正在印刷第 2 页", "正在印刷第 3 页", "正在印刷第 4 页"}));
    EXPECT_EQ(bands(4).size(), 4);
    EXPECT_EQ(form().streamState(), State::Finished);
    EXPECT_EQ(form().findChild<QProgressDialog*>(), nullptr) << "the dialog goes with the run";
}

TEST_F(AutoPrint, TellsOnceAtTheEndWhichPagesHaveALineTooLong)
{
    editor();
    setText(textRunningOverPages3And4());
    run();

    EXPECT_EQ(windows.printedPages, (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(fakeMessages().shown, QStringList{QStringLiteral("第 3-4 页有的行超出了页面右边，请改小字号或每行字节。")});
}

TEST_F(AutoPrint, CancelStopsAfterTheWholePageBeingPrinted)
{
    editor();
    setText(numberedLines(30));
    // Cancelling when page 3 is announced leaves page 2 complete and page 3 blank. The stream
    // stays Open, so a later print can go on.
    run(3);

    EXPECT_EQ(windows.printedPages, QList<int>{2});
    EXPECT_EQ(bands(2).size(), 13);
    EXPECT_TRUE(bands(3).isEmpty());
    EXPECT_EQ(book.currentPage(), 2);
    EXPECT_EQ(form().streamState(), State::Open);
}

} // namespace
