/*
 * Checks what loading the line editor sets up and what unloading it clears, through the
 * LineEditorTest fixture. Each test calls editor() first when the page editor's geometry matters,
 * then form() to load the window. Results are read from the widgets, the book and the
 * FakeAppWindows log. Printed pages are read back as ink bands, so 13 bands for 30 lines matches
 * the 13 lines per page that Combo12 opens with.
 */
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "bookstore/booksession.h"
#include "colour/colourchoice.h"
#include "platform/colourvalue.h"
#include "tests/support/comboitems.h"
#include "tests/support/eventually.h"
#include "tests/support/fakeservices.h"
#include "tests/support/pointer.h"
#include "tests/support/qtprinters.h"
#include "tests/typeset/lineeditorfixture.h"
#include "typeset/lineeditorwindow.h"
#include "widgets/controlplacement.h"

namespace {

// Gives the decimal numbers from `from` to `to` inclusive, the lists the numeric boxes are
// expected to hold; it gives an empty list when from is above to.
QStringList wholeNumbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}

TEST_F(LineEditorTest, OpensBesideTheEditorWithItsSettingsListsAndAFreshConnection)
{
    const QRect editorPlace = editor().geometry();
    // The value keeps red in its low byte, which is why the QColor(255, 0, 0) check below expects
    // red.
    colours.setTextColour(0x0000FF); // red
    // The book has no file open before the load, so the later check shows that the load itself
    // opened it.
    ASSERT_FALSE(book.file());

    LineEditorWindow& f = form();

    EXPECT_EQ(f.windowTitle(), QStringLiteral("编辑行"));
    EXPECT_EQ(f.objectName(), QStringLiteral("Form5"));
    // QRect::right() is the editor's last pixel column, so +1 puts the window flush against its
    // right edge.
    EXPECT_EQ(f.pos(), QPoint(editorPlace.right() + 1, editorPlace.top()));
    EXPECT_EQ(f.height(), editorPlace.height());
    // The width is fixed at 5340 twips, converted by TwipsToPixels, whatever the editor's width.
    EXPECT_EQ(f.width(), TwipsToPixels(5340));
    EXPECT_TRUE(book.file()) << "the load connects to the book again";

    // Each box opens with a set value and a list. Combo12's list starts at 0 where the others
    // start at 1, and Combo4 lists the font families of QFontDatabase.
    const struct {
        const char* combo;
        const char* text;
        QStringList items;
    } boxes[] = {
        {"Combo8", "10", wholeNumbers(1, 100)},
        {"Combo2", "28", wholeNumbers(1, 100)},
        {"Combo3", "3", wholeNumbers(1, 100)},
        {"Combo9", "7", wholeNumbers(1, 100)},
        {"Combo12", "13", wholeNumbers(0, 99)},
        {"Combo4", "宋体", QFontDatabase::families()},
    };
    for (const auto& box : boxes) {
        EXPECT_EQ(combo(box.combo).currentText(), QString::fromUtf8(box.text)) << box.combo;
        EXPECT_EQ(itemsOf(combo(box.combo)), box.items) << box.combo;
    }
    // Combo1 holds 31 spacing factors from 0 to 3 in steps of 0.1, so entry 28 is 2.8.
    const QStringList factors = itemsOf(combo("Combo1"));
    EXPECT_EQ(combo("Combo1").currentText(), QStringLiteral("0.5"));
    ASSERT_EQ(factors.size(), 31);
    EXPECT_EQ(factors.mid(0, 4), (QStringList{"0", "0.1", "0.2", "0.3"}));
    EXPECT_EQ(factors.mid(28), (QStringList{"2.8", "2.9", "3"}));

    EXPECT_TRUE(textBox().toPlainText().isEmpty());
    EXPECT_EQ(textBox().palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(f.streamState(), Typesetter::StreamState::NotOpen);
    for (const char* name : {"Command14", "Command8", "Command10", "Command13", "Command7", "Command4",
                             "Command3", "Command11", "Label6", "Label12", "Label13", "Label3", "Label16",
                             "Label10", "Label14", "Label11", "Label9"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

// The line editor never opens the page editor, which would extract the book over the pages.
TEST_F(LineEditorTest, WithoutAPageEditorItStaysPutAndPrintsAlone)
{
    LineEditorWindow& f = form();
    const QPoint place = f.pos();
    setText(numberedLines(30));
    click("Command10");

    EXPECT_EQ(f.pos(), place);
    // Without editor() there is no height to match, so the window keeps its own height of 7230
    // twips.
    EXPECT_EQ(f.height(), TwipsToPixels(7230));
    EXPECT_FALSE(windows.asked.contains(QStringLiteral("showPageEditor")));
    // 30 lines at 13 per page, so page 2 gets the first 13.
    EXPECT_EQ(bands(2).size(), 13);
}

TEST_F(LineEditorTest, ShowsTheTextColourAgainWhenActivated)
{
    LineEditorWindow& f = form();
    f.show();
    editor().show();
    editor().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    colours.setTextColour(0xFF0000); // blue, chosen while the line editor was in the background
    // The colour changed while the window was inactive, so only a re-read on activation turns both
    // the text box and the Label12 swatch blue.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    EXPECT_EQ(textBox().palette().color(QPalette::Text), QColor(0, 0, 255));
    // The swatch is checked on its rendered image at the centre pixel.
    const QImage swatch = f.findChild<QLabel*>(QStringLiteral("Label12"))->grab().toImage();
    EXPECT_EQ(swatch.pixelColor(swatch.rect().center()), QColor(0, 0, 255));
}

TEST_F(LineEditorTest, MovesWhenItsArtworkIsDraggedAndNotByAControl)
{
    editor();
    LineEditorWindow& f = form();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QPoint start = f.pos();

    // A press that starts on a button, caption or combo box goes to that control, so a drag from
    // it leaves the window where it was.
    for (const char* control : {"Command8", "Label6", "Label13", "Combo8"}) {
        Pointer onControl(&f);
        onControl.press(f.findChild<QWidget*>(QString::fromLatin1(control))->geometry().center());
        onControl.moveBy(QPoint(40, 30));
        onControl.release();
        EXPECT_EQ(f.pos(), start) << control;
    }

    Pointer onArtwork(&f);
    onArtwork.press(QPoint(220, 200)); // between the text box and the captions
    onArtwork.moveBy(QPoint(40, 30));
    onArtwork.release();
    // A press on the bare background moves the window by exactly the drag distance.
    EXPECT_EQ(f.pos(), start + QPoint(40, 30));
}

TEST_F(LineEditorTest, ReturnUnloadsAndTheNextOpeningStartsAfresh)
{
    editor();
    setText(numberedLines(30));
    click("Command10");
    click("Command7");
    // Command7 deletes the window after the click returns, so the test waits for the QPointer to
    // clear.
    ASSERT_EVENTUALLY_TRUE(!lineEditorOpen());

    // form() here loads a new window, so an empty text box and a closed stream show that nothing
    // was kept.
    EXPECT_TRUE(textBox().toPlainText().isEmpty());
    EXPECT_EQ(form().streamState(), Typesetter::StreamState::NotOpen);
    setText(numberedLines(30));
    click("Command10");
    // Line 1 again, on the page after page 2: the same first band as there.
    ASSERT_EQ(windows.printedPages, (QList<int>{2, 3}));
    EXPECT_EQ(bands(3).first().right, bands(2).first().right);
    EXPECT_EQ(bands(3).size(), 13);
}

} // namespace
