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
    ASSERT_TRUE(QFile::remove(book.pagePath(2)));
    click("Command10");

    EXPECT_TRUE(windows.printedPages.isEmpty());
    EXPECT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_EQ(book.currentPage(), 1);
}

// Runs "自动印刷" while a zero timer watches its progress dialog as a user would: it notes
// each page the dialog announces and presses "取消" when told to.
class AutoPrint : public LineEditorTest {
protected:
    void run(int cancelAtPage = -1)
    {
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* dialog = form().findChild<QProgressDialog*>(QStringLiteral("AutoPrintProgress"));
            if (!dialog || announced.contains(dialog->labelText()))
                return;
            announced << dialog->labelText();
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

TEST_F(AutoPrint, CancelStopsAfterTheWholePageBeingPrinted)
{
    editor();
    setText(numberedLines(30));
    run(3);

    EXPECT_EQ(windows.printedPages, QList<int>{2});
    EXPECT_EQ(bands(2).size(), 13);
    EXPECT_TRUE(bands(3).isEmpty());
    EXPECT_EQ(book.currentPage(), 2);
    EXPECT_EQ(form().streamState(), State::Open);
}

} // namespace
