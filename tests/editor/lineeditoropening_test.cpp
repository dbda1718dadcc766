#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

#include "bookstore/booksession.h"
#include "editor/form2.h"
#include "platform/windowowner.h"
#include "tests/editor/editorfixture.h"

namespace {

using LineEditorOpening = EditorTest;

TEST_F(LineEditorOpening, EveryPressOpensAFreshLineEditor)
{
    openBook(3);
    int made = 0;
    WindowOwner::registerWindow(QStringLiteral("Form5"), [&] {
        ++made;
        return new QWidget;
    });
    click("Command1");
    QWidget* first = WindowOwner::window(QStringLiteral("Form5"));
    EXPECT_TRUE(first->isVisible());
    click("Command1");
    EXPECT_EQ(made, 2) << "the earlier window is unloaded, a new one loaded";
    EXPECT_TRUE(WindowOwner::window(QStringLiteral("Form5"))->isVisible());
}

TEST_F(LineEditorOpening, APrintedPageIsShownWithoutChangingPagesThroughTheList)
{
    Form2& editor = openBook(5);
    Book().setCurrentPage(4);
    editor.showPrintedPage(4);
    EXPECT_EQ(label12().text(), QStringLiteral("4"));
    EXPECT_EQ(combo("Combo3").currentText(), QStringLiteral("4"));
    EXPECT_EQ(shownPage(), 4);
}

} // namespace

namespace {

using FreeTextOpening = EditorTest;

TEST_F(FreeTextOpening, TheFreeTextPrinterTakesTheEditorsPlace)
{
    Form2& editor = openBook(2);
    editor.show();
    editor.move(120, 90);
    auto* printer = new QWidget;
    WindowOwner::registerWindow(QStringLiteral("Form7"), [&] { return printer; });
    click("Command11");
    EXPECT_TRUE(printer->isVisible());
    EXPECT_EQ(printer->pos(), editor.pos());
    EXPECT_FALSE(editor.isVisible());
}

} // namespace
