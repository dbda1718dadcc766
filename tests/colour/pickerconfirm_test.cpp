/*
 * Drives the picker windows through the PickerTest fixture, where a palette-cell click then btExit
 * confirms and Command1 cancels. frmColorPicker sets the text colour and the page's pen, and emits
 * textColourChanged once; Form6 sets only the palette colour. Cancelling hides the window but
 * keeps it open with its display, while confirming closes it, so the next one starts from white.
 * Confirmation reads the long-number field even when it was typed without Enter.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QSignalSpy>

#include "platform/surface.h"
#include "tests/colour/pickerfixture.h"

namespace {

struct Cell {
    int column;
    int row;
};

class PickerConfirmTest : public PickerTest, public ::testing::WithParamInterface<Cell> {};

TEST_P(PickerConfirmTest, TextColourPickerSetsTextColourAndTellsTheSwatches)
{
    // The expected colour comes from the fixture's PaletteCell, so the click's column and row must
    // land on that same cell in the window.
    const qint32 expected = PaletteCell(GetParam().column, GetParam().row);
    QSignalSpy told(&colours, &ColourChoice::textColourChanged);
    ColourPickerWindow& window = picker(QStringLiteral("frmColorPicker"));

    clickPaletteCell(window, GetParam().column, GetParam().row);
    click(window, QStringLiteral("btExit"));
    settle();

    EXPECT_EQ(colours.textColour(), expected);
    // The page's pen takes the confirmed colour, converted to a QColor.
    EXPECT_EQ(canvases.page().penColour(), ColourValueToQColor(expected));
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.first().first().toInt(), expected);
    EXPECT_FALSE(isOpen(QStringLiteral("frmColorPicker")));
    // After the text picker confirms, the palette colour is still the CaptionText system value.
    EXPECT_EQ(colours.paletteColour(), SystemColourValue(SystemColour::CaptionText));
}

TEST_P(PickerConfirmTest, PaletteColourPickerSetsOnlyThePaletteColour)
{
    const qint32 expected = PaletteCell(GetParam().column, GetParam().row);
    QSignalSpy told(&colours, &ColourChoice::paletteColourChanged);
    QSignalSpy textTold(&colours, &ColourChoice::textColourChanged);
    ColourPickerWindow& window = picker(QStringLiteral("Form6"));

    clickPaletteCell(window, GetParam().column, GetParam().row);
    click(window, QStringLiteral("btExit"));
    settle();

    EXPECT_EQ(colours.paletteColour(), expected);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.first().first().toInt(), expected);
    // The text colour stays at its starting 0, and textColourChanged is never emitted.
    EXPECT_EQ(colours.textColour(), 0);
    EXPECT_EQ(textTold.count(), 0);
    EXPECT_FALSE(isOpen(QStringLiteral("Form6")));
}

// Corners and inner cells of the 16 × 14 palette, black and white among them.
INSTANTIATE_TEST_SUITE_P(Cells, PickerConfirmTest,
                         ::testing::Values(Cell{0, 0}, Cell{1, 0}, Cell{7, 13}, Cell{9, 5}, Cell{15, 13},
                                           Cell{15, 10}));

// The two pickers look alike: their captions, shown by the task bar, tell which colour each
// chooses.
TEST_F(PickerTest, EachPickerIsCaptionedWithTheColourItChooses)
{
    const std::pair<const char*, const char*> captions[] = {{"frmColorPicker", "选择文字颜色"}, {"Form6", "选择颜色"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(picker(QString::fromLatin1(name)).windowTitle(), QString::fromUtf8(caption)) << name;
}

TEST_F(PickerTest, CancelKeepsTheDisplayForTheNextShowingAndConfirmStartsAfreshFromWhite)
{
    const qint32 chosen = PaletteCell(3, 4);
    ColourPickerWindow& window = picker(QStringLiteral("frmColorPicker"));
    clickPaletteCell(window, 3, 4);

    // Command1 cancels: the window hides but stays open, and the text colour is untouched.
    click(window, QStringLiteral("Command1"));
    settle();
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(isOpen(QStringLiteral("frmColorPicker")));
    EXPECT_EQ(colours.textColour(), 0);

    // Showing the same window again brings back the clicked colour, both shown and chosen, and in
    // the long-number field.
    window.show();
    EXPECT_EQ(window.model().shownColour(), chosen);
    EXPECT_EQ(window.model().chosenColour(), chosen);
    EXPECT_EQ(field(window, 0), QString::number(chosen));

    click(window, QStringLiteral("btExit"));
    settle();
    // Confirming closed the window, so this picker starts at white, 16777215.
    ColourPickerWindow& reopened = picker(QStringLiteral("frmColorPicker"));
    EXPECT_EQ(field(reopened, 0), QStringLiteral("16777215"));
    EXPECT_EQ(reopened.model().chosenColour(), 16777215);
}

// Confirming returns what the long-number field reads: typed there, even without Enter, the
// number is the colour; typed in another field without Enter, it is not.
TEST_F(PickerTest, ConfirmReturnsWhatTheLongFieldReads)
{
    const struct {
        int field;
        const char* typed;
        qint32 confirmed;
    } cases[] = {{0, "33023", 33023}, {1, "#0000FF", 16777215}, {0, "99999999999", 0}};
    for (const auto& c : cases) {
        // Each case opens the picker afresh, since confirming closes it.
        ColourPickerWindow& window = picker(QStringLiteral("frmColorPicker"));
        auto& box = control<QLineEdit>(window, QStringLiteral("txCol(%1)").arg(c.field));
        box.setFocus();
        // Select-all then Delete clears the field, and no Enter is pressed after typing.
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        click(window, QStringLiteral("btExit"));
        settle();
        EXPECT_EQ(colours.textColour(), c.confirmed) << c.typed;
    }
}

} // namespace
