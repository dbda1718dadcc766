#include <gtest/gtest.h>

#include "colour/colourpickermodel.h"
#include "tests/support/fakeservices.h"

namespace {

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
    model.chooseFromField(ColourField::Rgb, QStringLiteral(",,255"));
    EXPECT_EQ(model.chosenColour(), 16711680);
    model.chooseFromField(ColourField::Long, QStringLiteral("99999999999"));
    EXPECT_EQ(model.chosenColour(), 0);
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
    EXPECT_EQ(model.namedEntry(), -1);
    model.chooseNamed(aqua);
    EXPECT_EQ(model.chosenColour(), 0xFFFF00);
    model.chooseNamed(0);
    EXPECT_EQ(model.chosenColour(), 0xFFFF00);
}

TEST(ColourPickerModel, DepthReducesWhatIsShownButNotWhatIsChosen)
{
    ColourPickerModel model;
    model.chooseFromField(ColourField::Rgb, QStringLiteral("255,128,1"));
    model.setDepth(2);
    EXPECT_EQ(model.depthStep(), 51);
    EXPECT_EQ(model.show(model.chosenColour()), 0x0066FF);
    EXPECT_EQ(model.shownColour(), 0x0066FF);
    EXPECT_EQ(model.chosenColour(), 0x0180FF);
    model.setDepth(1);
    EXPECT_EQ(model.depthStep(), 8);
    model.setDepth(0);
    EXPECT_EQ(model.show(0x0180FF), 0x0180FF);
}

TEST(ColourPickerModel, SlotsLoadFromTheSettingsAndAreSavedWhole)
{
    fakeSettings().values.insert(slotKey(0), QStringLiteral("255"));
    fakeSettings().values.insert(slotKey(10), QStringLiteral("lavender"));
    ColourPickerModel model;
    model.loadSlots();
    EXPECT_EQ(model.slotColour(0), 255);
    EXPECT_EQ(model.slotColour(5), 16777215);
    EXPECT_EQ(model.slotColour(10), 16777215);

    model.remember(4, 0x336699);
    EXPECT_EQ(model.slotColour(4), 0x336699);
    EXPECT_EQ(fakeSettings().values.value(slotKey(4)).toString(), QString::number(0x336699));
    EXPECT_EQ(fakeSettings().values.value(slotKey(0)).toString(), QStringLiteral("255"));
    EXPECT_EQ(fakeSettings().values.value(slotKey(10)).toString(), QStringLiteral("16777215"));
}

} // namespace
