/*
 * Tests ColourChoice, a QObject that holds a text colour and a palette colour and emits one change
 * signal for each set, carrying the new value.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "colour/colourchoice.h"

namespace {

TEST(ColourChoice, StartsWithTheDocumentedColours)
{
    ColourChoice choice;
    EXPECT_EQ(choice.textColour(), 0);
    // The starting palette colour has its top bit set, so it is compared as quint32.
    EXPECT_EQ(quint32(choice.paletteColour()), 0x80000009u);
}

TEST(ColourChoice, AnnouncesEachColourItIsGiven)
{
    ColourChoice choice;
    QSignalSpy text(&choice, &ColourChoice::textColourChanged);
    QSignalSpy palette(&choice, &ColourChoice::paletteColourChanged);
    choice.setTextColour(0x123456);
    choice.setPaletteColour(0x654321);
    EXPECT_EQ(choice.textColour(), 0x123456);
    EXPECT_EQ(choice.paletteColour(), 0x654321);
    // Each set emits its signal exactly once, with the new colour as the first argument.
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text[0][0].toInt(), 0x123456);
    ASSERT_EQ(palette.size(), 1);
    EXPECT_EQ(palette[0][0].toInt(), 0x654321);
}

} // namespace
