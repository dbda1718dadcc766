/*
 * Tests undo and redo in the page editor. Each page-changing command is one step, and the buttons
 * and keys follow what can be undone. The unsaved state follows saves, undos and redos, and
 * Command6 or closing asks the save question. PageEditorUndo adds helpers: pages snapshots the
 * page count and every work page's bytes, goTo picks a list entry, and asksOnExit clicks Command6
 * with a queued cancel. EachCommand runs a table of commands on page 2 of a four-page book.
 * CommandsAfterUndo checks that later commands act on the page undo or redo left on show.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "colour/colourchoice.h"
#include "editor/pageeditorwindow.h"
#include "platform/atomicfile.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/fakeservices.h"
#include "widgets/picturebox.h"

namespace {

constexpr qint32 kRed = 0x0000FF;
// The only question the exit tests expect when there are unsaved changes.
const QString kSaveQuestion = QStringLiteral("书本有没有保存的改动，要保存吗？");

// The work folder's pages and the page count, byte for byte.
struct Pages {
    int lastPage = 0;
    QList<QByteArray> files;
    // The defaulted equality compares the count and each file's bytes, so any byte change makes
    // two snapshots differ.
    bool operator==(const Pages&) const = default;
};

class PageEditorUndo : public EditorTest {
public:
    // What the table of commands below uses.
    using EditorTest::click;
    using EditorTest::combo;
    using EditorTest::form;
    using EditorTest::pageView;
    using EditorTest::workFile;

    // Reads ye0.jpg through ye<lastPage>.jpg in order; files past the last page are left out of
    // the snapshot.
    Pages pages()
    {
        Pages now{book.lastPage(), {}};
        for (int n = 0; n <= now.lastPage; ++n)
            now.files.append(fileBytes(workFile(QStringLiteral("ye%1.jpg").arg(n))));
        return now;
    }
    // Makes a 40 by 30 solid PNG in the test folder for commands that take a picture from the fake
    // dialog.
    QString pictureFile()
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(20, 160, 40));
        const QString path = temp.file(QStringLiteral("picture.png"));
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    // QComboBox emits activated only on a user's choice, never from setCurrentIndex, so the signal
    // is emitted by hand after setting the index.
    void goTo(int page)
    {
        QComboBox& list = combo("Combo3");
        list.setCurrentIndex(page);
        emit list.activated(page);
    }
    void undo() { click("undoButton"); }
    void redo() { click("redoButton"); }
    // Clicks 退出, cancelling its question; true when it asked.
    bool asksOnExit()
    {
        // Comparing the question count before and after tells whether this click asked. The queued
        // cancel keeps the editor open, and clearing the answers keeps an unused cancel from
        // answering a later question.
        const qsizetype before = fakeMessages().asked.size();
        fakeMessages().answers << QStringLiteral("取消");
        click("Command6");
        fakeMessages().answers.clear();
        return fakeMessages().asked.size() > before;
    }
};

struct Command {
    const char* what;
    std::function<void(PageEditorUndo&)> run;
    int changedPage; // the page undo shows
};

class EachCommand : public PageEditorUndo, public ::testing::WithParamInterface<Command> {};

// Every command that changes pages is one step: undo brings back the files as they were, byte
// for byte, and shows the page that changed; redo brings back what the command made.
TEST_P(EachCommand, IsOneStepThatUndoAndRedoTakeBackAndBringAgain)
{
    const Command& command = GetParam();
    openBook(3);
    colours.setPaletteColour(kRed);
    // Page 2 is current when each command runs, so page commands change page 2 and whole-book
    // commands report page 0 after undo.
    goTo(2);
    const Pages before = pages();

    command.run(*this);
    const Pages after = pages();
    ASSERT_NE(after, before) << command.what << " changed nothing";
    // Turning to page 0 first shows that undo itself brings the changed page back into view.
    goTo(0);

    undo();
    EXPECT_EQ(pages(), before) << command.what;
    // Undo must also restore Combo7's count and the number of list entries, which the resize and
    // insert commands change.
    EXPECT_EQ(combo("Combo7").currentText(), QString::number(before.lastPage)) << command.what;
    EXPECT_EQ(combo("Combo3").count(), before.lastPage + 1) << command.what;
    EXPECT_EQ(shownNumber(), command.changedPage) << command.what;
    // pageColour of the changed page is its look before any command, so the view must match it
    // again.
    EXPECT_TRUE(sameColour(shownColour(), pageColour(command.changedPage))) << command.what;

    redo();
    EXPECT_EQ(pages(), after) << command.what;
    EXPECT_EQ(book.lastPage(), after.lastPage) << command.what;
}

INSTANTIATE_TEST_SUITE_P(
    PageEditor, EachCommand,
    ::testing::Values(
        Command{"当前页设成调色板色", [](PageEditorUndo& t) { t.click("Command16"); }, 2},
        Command{"所有页统一成调色板色",
                [](PageEditorUndo& t) {
                    // The whole-book commands ask first, and the queued answer lets them go on.
                    fakeMessages().answers << QStringLiteral("继续");
                    t.click("Command15");
                },
                0},
        Command{"确定页数",
                [](PageEditorUndo& t) {
                    // Growing from page 3 to 5 changes lastPage as well, which undo must take
                    // back.
                    t.combo("Combo7").setEditText(QStringLiteral("5"));
                    fakeMessages().answers << QStringLiteral("继续");
                    t.click("Command23");
                },
                0},
        Command{"在本页前面插入整页图片",
                [](PageEditorUndo& t) {
                    fakeDialogs().answers << t.pictureFile();
                    t.click("Command19");
                },
                2},
        Command{"当前页设成图片",
                [](PageEditorUndo& t) {
                    fakeDialogs().answers << t.pictureFile();
                    t.click("Command29");
                },
                2},
        Command{"所有页统一成图片",
                [](PageEditorUndo& t) {
                    fakeDialogs().answers << t.pictureFile();
                    fakeMessages().answers << QStringLiteral("继续");
                    t.click("Command17");
                },
                0},
        Command{"左侧装订线", [](PageEditorUndo& t) { t.click("Command22"); }, 2},
        Command{"画图: 矩形块",
                [](PageEditorUndo& t) {
                    for (int n = 0; n < 4; ++n)
                        t.click("Command13");
                    QTest::mousePress(&t.pageView(), Qt::LeftButton, {}, QPoint(40, 40));
                    QTest::mouseMove(&t.pageView(), QPoint(120, 90));
                    QTest::mouseRelease(&t.pageView(), Qt::LeftButton, {}, QPoint(120, 90));
                },
                2},
        Command{"印图",
                [](PageEditorUndo& t) {
                    fakeDialogs().answers << t.pictureFile();
                    t.click("Command3");
                    t.click("Command4");
                },
                2},
        Command{"单行印刷: 横印",
                [](PageEditorUndo& t) {
                    t.click("Command2");
                    t.form->findChild<QPlainTextEdit*>(QStringLiteral("Text7"))->setPlainText(QStringLiteral("图画书"));
                    t.click("Command20");
                },
                2},
        // The line editor and the free-text printer write the page and tell the editor.
        Command{"印在别的窗口里",
                [](PageEditorUndo& t) {
                    // The file is written outside the editor's commands; recordEdit must still
                    // make it one step, so undo brings back the old page 2.
                    ASSERT_TRUE(t.form->model().book().pages().writeFile(2, PageStore::File::Picture, pageJpeg(Qt::red)).ok());
                    t.form->recordEdit();
                },
                2}),
    [](const ::testing::TestParamInfo<Command>& info) { return std::to_string(info.index); });

TEST_F(PageEditorUndo, RestoringTheCurrentPageIsUndoneToo)
{
    openBook(2);
    goTo(1);
    // Command16 and Command24 each make one step: the first undo brings back the filled page, the
    // second the page as first opened.
    click("Command16");
    const Pages filled = pages();
    click("Command24");
    ASSERT_NE(pages(), filled);
    undo();
    EXPECT_EQ(pages(), filled);
    undo();
    EXPECT_TRUE(sameColour(shownColour(), pageColour(1)));
}

TEST_F(PageEditorUndo, ADrawingIsKeptAcrossAPageTurnAndUndoTakesItBack)
{
    openBook(2);
    colours.setPaletteColour(kRed);
    for (int n = 0; n < 4; ++n)
        click("Command13");
    goTo(1);
    const QByteArray before = fileBytes(workFile(QStringLiteral("ye1.jpg")));
    QTest::mousePress(&pageView(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&pageView(), QPoint(200, 300));
    QTest::mouseRelease(&pageView(), Qt::LeftButton, {}, QPoint(200, 300));
    // Turning back and forward again must keep the block, so the view still shows red.
    click("Command5");
    click("Command7");
    EXPECT_TRUE(sameColour(shownColour(), Qt::red)) << "the block is still there";

    // Undo is run from page 0 and must return the view to page 1 and ye1.jpg to its bytes before
    // the drag.
    click("Command5");
    undo();
    EXPECT_EQ(shownNumber(), 1) << "undo shows the page it changes";
    EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye1.jpg"))), before);
    EXPECT_TRUE(sameColour(shownColour(), pageColour(1)));
}

TEST_F(PageEditorUndo, TheButtonsFollowWhatCanBeUndoneAndRedoneAndTheKeysDoAsTheyDo)
{
    openBook(1);
    // The window must be shown and active before QTest key clicks reach its shortcuts.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* undoButton = form->findChild<QPushButton*>(QStringLiteral("undoButton"));
    auto* redoButton = form->findChild<QPushButton*>(QStringLiteral("redoButton"));
    EXPECT_FALSE(undoButton->isEnabled());
    EXPECT_FALSE(redoButton->isEnabled());
    click("Command16");
    EXPECT_TRUE(undoButton->isEnabled());
    // Ctrl+Z undoes the fill and Ctrl+Shift+Z redoes it, each updating the buttons as a click
    // would.
    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(undoButton->isEnabled());
    EXPECT_TRUE(redoButton->isEnabled());
    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(undoButton->isEnabled());
    EXPECT_FALSE(redoButton->isEnabled());
    click("undoButton");
    // After the undo button takes the fill back, Ctrl+Y redoes it, so undo is possible again.
    QTest::keyClick(form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(undoButton->isEnabled());
}

TEST_F(PageEditorUndo, UnsavedChangesFollowSavingUndoAndRedo)
{
    openBook(2);
    // Opening is clean and the fill makes it unsaved. Undo returns to the stored book, and redo
    // then save are clean again. Undo after that save is unsaved, as the saved book holds the
    // fill. Redo is clean once more, so Command6 asks nothing and ends the program.
    const auto unsaved = [this] { return form->model().unsavedChanges(); };
    EXPECT_FALSE(unsaved()) << "just opened";
    click("Command16");
    EXPECT_TRUE(unsaved());
    undo();
    EXPECT_FALSE(unsaved()) << "undone back to the book as stored";
    redo();
    click("Command28");
    EXPECT_FALSE(unsaved()) << "saved";
    undo();
    EXPECT_TRUE(unsaved()) << "the saved book has the change";
    EXPECT_TRUE(asksOnExit());
    redo();
    EXPECT_FALSE(asksOnExit()) << "with nothing unsaved 退出 leaves at once";
    EXPECT_EQ(programEnds, 1);
}

// The answer 保存 must save and end, 不保存 must end without saving, and 取消 or Escape must do neither.
struct ExitAnswer {
    const char* answer; // empty: the box closed with Escape
    bool ends;
    bool saved;
};

class AnsweringTheExitQuestion : public PageEditorUndo, public ::testing::WithParamInterface<ExitAnswer> {};

TEST_P(AnsweringTheExitQuestion, SavesLeavesOrStays)
{
    const ExitAnswer& a = GetParam();
    openBook(2);
    const QList<QByteArray> stored = rowsOf(bookPath());
    colours.setPaletteColour(kRed);
    click("Command16");
    if (*a.answer)
        fakeMessages().answers << QString::fromUtf8(a.answer);

    click("Command6");

    EXPECT_EQ(fakeMessages().asked, QStringList{kSaveQuestion});
    EXPECT_EQ(programEnds, a.ends ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(book.workDir()), !a.ends) << "the work folder goes only with the editor";
    const QList<QByteArray> rows = rowsOf(bookPath());
    // The rows differ from the stored ones only when the answer saved; then page 0, which
    // Command16 filled, is red in the book.
    EXPECT_EQ(rows != stored, a.saved);
    if (a.saved) {
        EXPECT_TRUE(sameColour(QImage::fromData(rows[0]).pixelColor(100, 100), Qt::red));
    }
}

INSTANTIATE_TEST_SUITE_P(PageEditor, AnsweringTheExitQuestion,
                         ::testing::Values(ExitAnswer{"保存", true, true}, ExitAnswer{"不保存", true, false},
                                           ExitAnswer{"取消", false, false}, ExitAnswer{"", false, false}));

TEST_F(PageEditorUndo, ClosingTheWindowAsksAsExitDoes)
{
    openBook(1);
    click("Command16");
    form->show();
    fakeMessages().answers << QStringLiteral("取消");
    // close() returns false while the cancel keeps the window. The second close answers 不保存 and
    // ends the program, two questions in all.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    fakeMessages().answers << QStringLiteral("不保存");
    EXPECT_TRUE(form->close());
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(fakeMessages().asked.size(), 2);
}

TEST_F(PageEditorUndo, ASaveWritesOnlyTheChangedPageAndASaveWithNoChangeNothing)
{
    openBook(5);
    // The first save writes the book. A second save with no change must leave both the bytes and
    // the change time, and the 20 ms wait lets a rewrite show in the time.
    click("Command28");
    const QByteArray untouched = fileBytes(bookPath());
    const QDateTime stamp = QFileInfo(bookPath()).lastModified();
    EXPECT_EQ(fakeMessages().shown.last(), QStringLiteral("保存完毕！"));
    QTest::qWait(20);
    click("Command28");
    EXPECT_EQ(fileBytes(bookPath()), untouched);
    EXPECT_EQ(QFileInfo(bookPath()).lastModified(), stamp);

    goTo(3);
    colours.setPaletteColour(kRed);
    click("Command16");
    const QList<QByteArray> before = rowsOf(bookPath());
    click("Command28");
    const QList<QByteArray> after = rowsOf(bookPath());
    ASSERT_EQ(after.size(), before.size());
    for (int n = 0; n < after.size(); ++n)
        EXPECT_EQ(after[n] == before[n], n != 3) << n;
    EXPECT_EQ(after[3], fileBytes(workFile(QStringLiteral("ye3.jpg"))));
}

TEST_F(PageEditorUndo, UndoneInsertionSavesTheOldPageCount)
{
    openBook(2);
    goTo(1);
    fakeDialogs().answers << pictureFile();
    // Inserting before page 1 of pages 0 to 2 saves four rows. Undoing it and saving must store
    // last page 2 and three rows in their first colours.
    click("Command19");
    click("Command28");
    EXPECT_EQ(rowsOf(bookPath()).size(), 4);
    undo();
    click("Command28");
    EXPECT_EQ(ys1Of(bookPath()), 2);
    const QList<QByteArray> rows = rowsOf(bookPath());
    ASSERT_EQ(rows.size(), 3);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(sameColour(QImage::fromData(rows[n]).pixelColor(100, 100), pageColour(n))) << n;
}

// After undo or redo the page on show is the current page of every command: each lands on
// it and not on another.
struct AfterUndo {
    const char* what;
    bool redo;
};

class CommandsAfterUndo : public PageEditorUndo, public ::testing::WithParamInterface<AfterUndo> {
protected:
    // Fills page 5 red, then undoes it, and redoes it too when asked: page 5 is on show.
    void fillPage5ThenStep()
    {
        openBook(7);
        goTo(5);
        colours.setPaletteColour(kRed);
        click("Command16");
        undo();
        if (GetParam().redo)
            redo();
        ASSERT_EQ(shownNumber(), 5);
        ASSERT_EQ(combo("Combo3").currentText(), QStringLiteral("5"));
    }
};

TEST_P(CommandsAfterUndo, FillTheShownPage)
{
    fillPage5ThenStep();
    // The cover's bytes are kept to show that the fill lands on page 5 and not on page 0.
    const QByteArray cover = fileBytes(workFile(QStringLiteral("ye0.jpg")));
    colours.setPaletteColour(0xFF0000); // blue
    click("Command16");
    EXPECT_TRUE(sameColour(QImage(workFile(QStringLiteral("ye5.jpg"))).pixelColor(100, 100), Qt::blue));
    EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye0.jpg"))), cover) << "the cover is left alone";
    EXPECT_TRUE(sameColour(shownColour(), Qt::blue));
}

TEST_P(CommandsAfterUndo, TurnFromTheShownPage)
{
    fillPage5ThenStep();
    // Next from page 5 gives page 6, and two Page Up keys then give page 4 in its own colour.
    click("Command7");
    EXPECT_EQ(shownNumber(), 6);
    EXPECT_EQ(book.currentPage(), 6);
    QTest::keyClick(form, Qt::Key_PageUp);
    QTest::keyClick(form, Qt::Key_PageUp);
    EXPECT_EQ(shownNumber(), 4);
    EXPECT_TRUE(sameColour(shownColour(), pageColour(4)));
}

TEST_P(CommandsAfterUndo, SaveTheShownPageAs)
{
    fillPage5ThenStep();
    fakeDialogs().answers = {temp.file(QStringLiteral("saved"))};
    // The copy written as saved.jpg must be page 5's file.
    click("Command34");
    EXPECT_EQ(temp.read(QStringLiteral("saved.jpg")), fileBytes(workFile(QStringLiteral("ye5.jpg"))));
}

INSTANTIATE_TEST_SUITE_P(PageEditor, CommandsAfterUndo,
                         ::testing::Values(AfterUndo{"undo", false}, AfterUndo{"redo", true}),
                         [](const ::testing::TestParamInfo<AfterUndo>& info) { return std::string(info.param.what); });

// The page list's box never keeps Ctrl+Z and Ctrl+Y from the book; a text box with a typing
// edit of its own takes them back first, then gives the keys to the book.
TEST_F(PageEditorUndo, TheKeysReachTheBookUnlessATextBoxHasItsOwnEditToUndo)
{
    openBook(2);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* undoButton = form->findChild<QPushButton*>(QStringLiteral("undoButton"));
    const Pages before = pages();
    click("Command16");
    const Pages filled = pages();

    // The page list's box, even with typing in it, passes Ctrl+Z and Ctrl+Y on to the book's undo
    // and redo.
    QLineEdit* pageBox = combo("Combo3").lineEdit();
    pageBox->setFocus();
    QTest::keyClicks(pageBox, QStringLiteral("1"));
    QTest::keyClick(pageBox, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pages(), before) << "the page list's box passes Ctrl+Z on";
    QTest::keyClick(pageBox, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(pages(), filled) << "and Ctrl+Y";

    // After Command9, the box Text4(0) gets typing of its own. The first Ctrl+Z clears that typing
    // and leaves the pages, and the second undoes the fill, leaving nothing more to undo.
    click("Command9");
    auto* line = form->findChild<QLineEdit*>(QStringLiteral("Text4(0)"));
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("a"));
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), QString()) << "the box takes back its own typing first";
    EXPECT_EQ(pages(), filled);
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pages(), before) << "with nothing of its own left, the book's undo";
    EXPECT_FALSE(undoButton->isEnabled());
}

} // namespace
