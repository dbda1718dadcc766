/*
 * Tests the numbered colour slots that both pickers show. A right press on a slot label writes the
 * displayed colour to the settings store as a decimal string, under a key named by the slot index.
 * A left press loads that slot into the picker's shown and chosen colour. Stored values that are
 * not numbers, and slots never written, read as white.
 */
#include <QLabel>

#include "tests/colour/pickerfixture.h"
#include "tests/support/fakeservices.h"

namespace {

QString slotKey(int index)
{
    // Slot 4, for example, is stored under "ZorbelColorPicker/Slots/Color4".
    return QStringLiteral("ZorbelColorPicker/Slots/Color%1").arg(index);
}

TEST_F(PickerTest, RightClickStoresTheDisplayedColourAndLeftClickShowsItInEitherPicker)
{
    const qint32 stored = PaletteCell(5, 6);
    ColourPickerWindow& text = picker(QStringLiteral("frmColorPicker"));
    clickPaletteCell(text, 5, 6);
    press(control<QLabel>(text, QStringLiteral("lbSlot(4)")), QPoint(2, 2), Qt::RightButton);

    EXPECT_EQ(fakeSettings().values.value(slotKey(4)).toString(), QString::number(stored));
    EXPECT_EQ(fakeSettings().values.value(slotKey(3)).toString(), QStringLiteral("16777215"));

    // Another cell changes the shown colour first, so the left press below is seen to restore the
    // stored one.
    clickPaletteCell(text, 0, 1);
    ASSERT_NE(text.model().shownColour(), stored);
    press(control<QLabel>(text, QStringLiteral("lbSlot(4)")), QPoint(2, 2));
    EXPECT_EQ(text.model().shownColour(), stored);
    EXPECT_EQ(text.model().chosenColour(), stored);

    // The palette picker is built only after the store was written, and its slot 4 gives the same
    // colour.
    ColourPickerWindow& palette = picker(QStringLiteral("Form6"));
    press(control<QLabel>(palette, QStringLiteral("lbSlot(4)")), QPoint(2, 2));
    EXPECT_EQ(palette.model().shownColour(), stored);
}

TEST_F(PickerTest, SlotsReadFromTheStoreAndAValueThatIsNoNumberReadsWhite)
{
    fakeSettings().values.insert(slotKey(0), QStringLiteral("255"));
    fakeSettings().values.insert(slotKey(10), QStringLiteral("lavender"));
    fakeSettings().values.insert(slotKey(9), QStringLiteral("65280"));
    ColourPickerWindow& window = picker(QStringLiteral("Form6"));

    const struct {
        int slot;
        qint32 colour;
    } cases[] = {{0, 255}, {9, 65280}, {10, 16777215}, {5, 16777215}, {0, 255}};
    for (const auto& c : cases) {
        press(control<QLabel>(window, QStringLiteral("lbSlot(%1)").arg(c.slot)), QPoint(2, 2));
        EXPECT_EQ(window.model().shownColour(), c.colour) << c.slot;
    }
}

} // namespace
