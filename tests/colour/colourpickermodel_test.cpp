/*
 * Exercises ColourPickerModel without a window, against the fake settings. It covers the white it
 * starts with and each way of choosing a colour: field text, channels, named entries and a raw
 * value. It also covers the depth step, which changes only what is shown, and memory slots loaded
 * from and written back to the settings. It ends with confirmation read from the long-number field
 * and when the gradient palette is shown.
 */
#include <gtest/gtest.h>

#include "colour/colourpickermodel.h"
#include "tests/support/fakeservices.h"

namespace {

// Builds the settings key for one memory slot, the key under which the tests below expect
// loadSlots to read and remember to write.
QString slotKey(int index)
{
    return QStringLiteral("ZorbelColorPicker/Slots/Color%1").arg(index);
}

TEST(ColourPickerModel, StartsWithWhiteChosenAndNoReduction)
{
    ColourPickerModel model;
    EXPECT_EQ(model.chosenColour(), 16777215);
    EXPECT_EQ(model.depthStep(), 1);
}

TEST(ColourPickerModel, ChoosesThroughEveryForm)
{
    ColourPickerModel model;
    model.chooseFromField(ColourField::Hex, QStringLiteral("#FF8000"));
    EXPECT_EQ(model.chosenColour(), 33023);
    // The empty R and G parts read 0, leaving blue alone: 255 × 65536 = 16711680.
    model.chooseFromField(ColourField::Rgb, QStringLiteral(",,255"));
    EXPECT_EQ(model.chosenColour(), 16711680);
    // A number too large for 32 bits chooses black rather than keeping the previous colour.
    model.chooseFromField(ColourField::Long, QStringLiteral("99999999999"));
    EXPECT_EQ(model.chosenColour(), 0);
    // Channels are given as R, G, B, so 204 fills the low byte (0xCC) and 102 the next (0x66).
    model.chooseChannels(204, 102, 0);
    EXPECT_EQ(model.chosenColour(), 0x0066CC);
    model.choose(0x123456);
    EXPECT_EQ(model.chosenColour(), 0x123456);
}

TEST(ColourPickerModel, NamedColoursChooseByEntryAndAreFoundByColour)
{
    ColourPickerModel model;
    model.chooseFromField(ColourField::Hex, QStringLiteral("#00FFFF"));
    // aqua, before cyan with the same colour
    const int aqua = model.namedEntry();
    ASSERT_GT(aqua, 0);
    model.chooseChannels(1, 2, 3);
    // A colour with no name has no entry and reports -1.
    EXPECT_EQ(model.namedEntry(), -1);
    model.chooseNamed(aqua);
    // Aqua is #00FFFF as text but 0xFFFF00 as a value, since R is the low byte.
    EXPECT_EQ(model.chosenColour(), 0xFFFF00);
    model.chooseNamed(0);
    // Entry 0 leaves the chosen colour as it was.
    EXPECT_EQ(model.chosenColour(), 0xFFFF00);
}

TEST(ColourPickerModel, DepthReducesWhatIsShownButNotWhatIsChosen)
{
    ColourPickerModel model;
    model.chooseFromField(ColourField::Rgb, QStringLiteral("255,128,1"));
    // Depth 2 gives step 51, depth 1 step 8, and depth 0 leaves colours unreduced.
    model.setDepth(2);
    EXPECT_EQ(model.depthStep(), 51);
    // 255,128,1 is 0x0180FF; with step 51, R 255 stays, G 128 falls to 102 (0x66) and B 1 falls to
    // 0.
    EXPECT_EQ(model.show(model.chosenColour()), 0x0066FF);
    EXPECT_EQ(model.shownColour(), 0x0066FF);
    // The chosen colour keeps the exact channels; only the shown one is reduced.
    EXPECT_EQ(model.chosenColour(), 0x0180FF);
    model.setDepth(1);
    EXPECT_EQ(model.depthStep(), 8);
    model.setDepth(0);
    EXPECT_EQ(model.show(0x0180FF), 0x0180FF);
}

TEST(ColourPickerModel, SlotsLoadFromTheSettingsAndAreSavedWhole)
{
    fakeSettings().values.insert(slotKey(0), QStringLiteral("255"));
    // Slot 10 holds a name rather than a number.
    fakeSettings().values.insert(slotKey(10), QStringLiteral("lavender"));
    ColourPickerModel model;
    model.loadSlots();
    EXPECT_EQ(model.slotColour(0), 255);
    // A slot with no setting (slot 5) and one whose text is a name (slot 10) both load as white.
    EXPECT_EQ(model.slotColour(5), 16777215);
    EXPECT_EQ(model.slotColour(10), 16777215);

    // Remembering one slot writes every slot back: slot 0 keeps its text, and slot 10 is rewritten
    // as its loaded white, 16777215.
    model.remember(4, 0x336699);
    EXPECT_EQ(model.slotColour(4), 0x336699);
    EXPECT_EQ(fakeSettings().values.value(slotKey(4)).toString(), QString::number(0x336699));
    EXPECT_EQ(fakeSettings().values.value(slotKey(0)).toString(), QStringLiteral("255"));
    EXPECT_EQ(fakeSettings().values.value(slotKey(10)).toString(), QStringLiteral("16777215"));
}

} // namespace

namespace {

// Confirming returns what the long-number field reads, whether shown or typed since.
TEST(ColourPickerModel, ConfirmsWhatTheLongFieldReads)
{
    ColourPickerModel model;
    model.setFieldText(ColourField::Long, QStringLiteral("33023"));
    // Text set in the hex field without choosing from it has no effect on confirmation.
    model.setFieldText(ColourField::Hex, QStringLiteral("#0000FF"));
    EXPECT_EQ(model.confirmedColour(), 33023);
    // An overflowing long-number field confirms as black.
    model.setFieldText(ColourField::Long, QStringLiteral("99999999999"));
    EXPECT_EQ(model.confirmedColour(), 0);
    // Without text, chooseFromField reads the hex field's stored #0000FF, which is blue, 16711680.
    model.chooseFromField(ColourField::Hex);
    EXPECT_EQ(model.chosenColour(), 16711680);
    EXPECT_EQ(model.fieldText(ColourField::Hex), QStringLiteral("#0000FF"));
}

// A moved bar chooses with the others as they stand.
TEST(ColourPickerModel, ChannelsChooseWithTheOtherBarsAsTheyStand)
{
    ColourPickerModel model;
    model.setChannel(0, 204);
    model.setChannel(1, 102);
    model.chooseFromChannels();
    EXPECT_EQ(model.chosenColour(), 0x0066CC);
    // Setting a channel alone doesn't choose; chooseFromChannels combines it with G 102 and R 204
    // as they still stand, giving 0x0166CC.
    model.setChannel(2, 1);
    model.chooseFromChannels();
    EXPECT_EQ(model.chosenColour(), 0x0166CC);
    EXPECT_EQ(model.channel(1), 102);
}

TEST(ColourPickerModel, TheGradientPaletteShowsOnlyChosenAndWide)
{
    ColourPickerModel model;
    EXPECT_FALSE(model.gradientPaletteShown());
    model.setPalette(0);
    EXPECT_FALSE(model.gradientPaletteShown());
    // Only palette 0 together with the wide setting shows it; switching to palette 1 hides it
    // again while still wide.
    model.setPaletteWide(true);
    EXPECT_TRUE(model.gradientPaletteShown());
    model.setPalette(1);
    EXPECT_FALSE(model.gradientPaletteShown());
}

} // namespace
