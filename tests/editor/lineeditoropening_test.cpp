/*
 * Checks what the page editor asks the recording window service for. Each Command1 press opens a
 * new line editor. A printed page is shown by its number, and the page list follows. The free text
 * printer opens where the editor stood, and the editor hides.
 */
#include <QComboBox>
#include <gtest/gtest.h>

#include "bookstore/booksession.h"
#include "editor/pageeditorwindow.h"
#include "tests/editor/editorfixture.h"

namespace {

using LineEditorOpening = EditorTest;

TEST_F(LineEditorOpening, EveryPressOpensAFreshLineEditor)
{
    openBook(3);
    click("Command1");
    EXPECT_EQ(windows.asked, QStringList{QStringLiteral("openLineEditor")});
    click("Command1");
    EXPECT_EQ(windows.asked, QStringList(2, QStringLiteral("openLineEditor")))
        << "each press asks for a fresh line editor";
}

TEST_F(LineEditorOpening, APrintedPageIsShownWithoutChangingPagesThroughTheList)
{
    PageEditorWindow& editor = openBook(5);
    book.setCurrentPage(4);
    editor.showPrintedPage(4);
    EXPECT_EQ(shownNumber(), 4);
    EXPECT_EQ(combo("Combo3").currentText(), QStringLiteral("4"));
    EXPECT_EQ(shownPage(), 4);
}

} // namespace

namespace {

using FreeTextOpening = EditorTest;

TEST_F(FreeTextOpening, TheFreeTextPrinterTakesTheEditorsPlace)
{
    PageEditorWindow& editor = openBook(2);
    editor.show();
    editor.move(120, 90);
    click("Command11");
    EXPECT_EQ(windows.asked, QStringList{QStringLiteral("openFreeTextPrinter")});
    // windows.places holds one position per opened window. Its single entry must equal the
    // editor's position after the move.
    EXPECT_EQ(windows.places, QList<QPoint>{editor.pos()});
    EXPECT_FALSE(editor.isVisible());
}

} // namespace
