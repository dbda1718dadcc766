/*
 * Exercises ProgramWindows, which makes and keeps the program's windows over one BookSession. It
 * checks when each window is created, whether a second opening reuses it, moves it or replaces it,
 * where it is placed, and that no visible control overlaps the band its title is drawn in. SetUp
 * makes a two-page book in a temporary folder and opens it for editing through the windows' own
 * session, so every window has a book behind it. The last test closes that session and presses the
 * start window's button, to check that the book picked there reaches the editor.
 */
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/helpwindow.h"
#include "app/programwindows.h"
#include "app/startwindow.h"
#include "colour/palettecolourpicker.h"
#include "colour/textcolourpicker.h"
#include "editor/pageeditorwindow.h"
#include "freetext/freetextwindow.h"
#include "platform/artwork.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"
#include "typeset/lineeditorwindow.h"

namespace {

// The program's windows over a small book in the test's own folder.
class ProgramWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The returned handle is reset at once, so the test keeps no handle of its own while the
        // session opens the book.
        makeBook(bookPath(), 2).reset();
        // The book is opened with the lock check ignored and a hidden work folder, for the editing
        // use; a failure stops the test before any window is made.
        ASSERT_TRUE(windows.session()
                        .openForEditing(bookPath(), BookSession::LockCheck::Ignore, BookSession::WorkFolder::Hidden,
                                        WorkFolderOwner::Use::Editing)
                        .ok());
    }

    QString bookPath() const { return temp.file(QStringLiteral("book.gc")); }

    TempFolder temp;
    ProgramWindows windows;
};

// Each window's name stays readable: no control it shows covers the band it is drawn in.
TEST_F(ProgramWindowsTest, NoControlCoversAWindowsCaption)
{
    windows.showPageEditor();
    windows.openLineEditor();
    windows.openFreeTextPrinter(QPoint(0, 0));
    windows.openTextColourPicker(false);
    windows.openPaletteColourPicker();
    const QList<QWidget*> shown = {windows.pageEditor(), windows.lineEditor(), windows.freeTextPrinter(),
                                   windows.textColourPicker(), windows.paletteColourPicker()};
    for (QWidget* window : shown) {
        ASSERT_TRUE(window);
        // The band the title is drawn in for this window's rectangle and title. An empty band
        // would make every overlap check pass trivially, hence the assert.
        const QRect caption = CaptionArea(window->rect(), window->windowTitle());
        ASSERT_FALSE(caption.isEmpty()) << window->windowTitle().toStdString();
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            // Hidden controls, and those belonging to another top-level window, are skipped.
            if (!control->isVisible() || control->window() != window)
                continue;
            // The control's rectangle in the window's coordinates, so it can be compared with the
            // caption band.
            const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
            if (!place.intersects(window->rect()))
                continue; // kept out of sight on purpose
            const std::string what = window->windowTitle().toStdString() + " " + control->objectName().toStdString();
            EXPECT_FALSE(place.intersects(caption)) << what;
        }
    }
}

// Showing a printed page before any editor exists must create none. Once shown, the editor follows
// printed pages, and showing it again without a place keeps both the same object and its position.
TEST_F(ProgramWindowsTest, TheEditorIsMadeOnceOnFirstShowingAndOnlyThenHearsOfPrintedPages)
{
    windows.showPrintedPage(1);
    EXPECT_EQ(windows.pageEditorIfOpen(), nullptr) << "a printed page makes no editor";

    const QPoint place(40, 30);
    windows.showPageEditor(&place);
    PageEditorWindow* editor = windows.pageEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(windows.pageEditorIfOpen(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->pos(), place);

    windows.showPrintedPage(2);
    EXPECT_EQ(editor->model().shownPageNumber(), 2);

    windows.showPageEditor();
    EXPECT_EQ(windows.pageEditor(), editor) << "the same editor, where it was";
    EXPECT_EQ(editor->pos(), place);
}

TEST_F(ProgramWindowsTest, EveryOpeningOfTheLineEditorStartsItAfresh)
{
    windows.openLineEditor();
    QPointer<LineEditorWindow> first = windows.lineEditor();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());

    // A second opening destroys the first window. QPointer turns null when its object is deleted,
    // which is what the next check relies on.
    windows.openLineEditor();
    EXPECT_FALSE(first) << "the earlier line editor is gone";
    ASSERT_TRUE(windows.lineEditor());
    EXPECT_TRUE(windows.lineEditor()->isVisible());
}

TEST_F(ProgramWindowsTest, TheFreeTextPrinterShowsWhereItIsAskedAndIsKeptWhileOpen)
{
    windows.openFreeTextPrinter(QPoint(60, 50));
    FreeTextWindow* printer = windows.freeTextPrinter();
    ASSERT_TRUE(printer);
    EXPECT_TRUE(printer->isVisible());
    EXPECT_EQ(printer->pos(), QPoint(60, 50));

    // A second opening keeps the same window but moves it to the newly asked place.
    windows.openFreeTextPrinter(QPoint(70, 80));
    EXPECT_EQ(windows.freeTextPrinter(), printer);
    EXPECT_EQ(printer->pos(), QPoint(70, 80));
}

TEST_F(ProgramWindowsTest, TheTextColourPickerStartsAfreshOnlyWhenAsked)
{
    windows.openTextColourPicker(false);
    QPointer<TextColourPicker> first = windows.textColourPicker();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());

    // With false the open picker is reused; with true it is destroyed and a new one is shown,
    // which the QPointer check detects.
    windows.openTextColourPicker(false);
    EXPECT_EQ(windows.textColourPicker(), first.data());

    windows.openTextColourPicker(true);
    EXPECT_FALSE(first);
    ASSERT_TRUE(windows.textColourPicker());
    EXPECT_TRUE(windows.textColourPicker()->isVisible());
}

TEST_F(ProgramWindowsTest, ThePaletteColourPickerAndTheHelpAreEachOneWindow)
{
    windows.openPaletteColourPicker();
    PaletteColourPicker* picker = windows.paletteColourPicker();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    // Hidden first, so the second opening has to show the kept window again and not merely find
    // it.
    picker->hide();
    windows.openPaletteColourPicker();
    EXPECT_EQ(windows.paletteColourPicker(), picker);
    EXPECT_TRUE(picker->isVisible());

    // Help follows the same pattern: one window, shown again after being hidden.
    windows.showHelp(nullptr);
    HelpWindow* help = windows.helpWindow();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    help->hide();
    windows.showHelp(nullptr);
    EXPECT_EQ(windows.helpWindow(), help) << "the same help window, still there";
    EXPECT_TRUE(help->isVisible());
}

TEST_F(ProgramWindowsTest, OpeningFromTheStartWindowHandsTheProgramsBookToTheEditor)
{
    // Closed so that the only way a book can reach the editor is through the start window.
    windows.session().close();
    StartWindow& start = windows.startWindow();
    start.show();
    // The fake file dialog answers with this path when the button asks for a file.
    fakeDialogs().answers = {bookPath()};

    // The button is found by the object name "Command1". If it were renamed, findChild would
    // return null and the click would open nothing.
    QTest::mouseClick(start.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    ASSERT_TRUE(windows.pageEditor());
    EXPECT_TRUE(windows.pageEditor()->isVisible());
    EXPECT_FALSE(start.isVisible());
    EXPECT_EQ(windows.session().bookPath(), bookPath());
    // A last page of 2 confirms the editor's model is over the book picked, which was made with
    // two as its last page.
    EXPECT_EQ(windows.pageEditor()->model().lastPage(), 2);
}

} // namespace
