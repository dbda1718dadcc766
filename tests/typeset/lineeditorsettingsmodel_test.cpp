/*
 * Checks LineEditorSettings with no window. The text setters record what a box holds, and the
 * choose methods take an index into the lists the boxes offer. printSettings turns the current
 * state into TypesetSettings. For each text that is no usable number, it falls back to the last
 * good value and adds a Problem naming the box, its text and the value kept.
 */
#include <gtest/gtest.h>

#include "typeset/lineeditorsettings.h"
#include "typeset/settingtext.h"

namespace {

using Setting = LineEditorSettings::Setting;

// Untouched boxes print with the values they open with, except lines above, which a print
// reads from its box.
TEST(LineEditorSettings, UntouchedBoxesPrintWhatTheyShow)
{
    LineEditorSettings model;
    QList<LineEditorSettings::Problem> problems;
    // 0x123456 passes straight through as textColour, while every other field matches a default
    // TypesetSettings.
    const TypesetSettings settings = model.printSettings(0x123456, problems);
    const TypesetSettings defaults;
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(settings.fontName, defaults.fontName);
    EXPECT_EQ(settings.fontSize, defaults.fontSize);
    EXPECT_EQ(settings.linesPerPage, defaults.linesPerPage);
    EXPECT_EQ(settings.linesAbove, defaults.linesAbove);
    EXPECT_EQ(settings.leadingSpaces, defaults.leadingSpaces);
    EXPECT_DOUBLE_EQ(settings.lineSpacing, defaults.lineSpacing);
    EXPECT_EQ(settings.textColour, 0x123456);
    EXPECT_EQ(model.bytesPerLine(), kDefaultBytesPerLine);
}

// Each box without a usable number keeps its last good value, and is listed in check order.
TEST(LineEditorSettings, UnusableBoxesKeepTheLastGoodValue)
{
    LineEditorSettings model;
    QList<LineEditorSettings::Problem> problems;
    model.setLinesPerPageText(QStringLiteral("20"));
    model.setFontSizeText(QStringLiteral("14"));
    model.setLineSpacingText(QStringLiteral("1.5"));
    // After this call, 20, 14 and 1.5 are the good values that the next call falls back on.
    model.printSettings(0, problems);
    ASSERT_TRUE(problems.isEmpty());

    model.setLinesPerPageText(QStringLiteral("abc"));
    // "0" and "-1" are numbers, but 0 is no usable font size and -1 no usable count of lines
    // above.
    model.setFontSizeText(QStringLiteral("0"));
    model.setLinesAboveText(QStringLiteral("-1"));
    model.setLineSpacingText(QStringLiteral("x"));
    const TypesetSettings settings = model.printSettings(0, problems);
    EXPECT_EQ(settings.linesPerPage, 20);
    EXPECT_EQ(settings.fontSize, 14);
    // Lines above was never set before, so it falls back to 3, the value its box opens with.
    EXPECT_EQ(settings.linesAbove, 3);
    EXPECT_DOUBLE_EQ(settings.lineSpacing, 1.5);
    ASSERT_EQ(problems.size(), 4);
    // Problems come in the order the boxes are checked, not the order their texts were set.
    const Setting order[] = {Setting::LinesPerPage, Setting::FontSize, Setting::LinesAbove, Setting::LineSpacing};
    const char* texts[] = {"abc", "0", "-1", "x"};
    const double kept[] = {20, 14, 3, 1.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(problems[i].setting, order[i]) << i;
        EXPECT_EQ(problems[i].text, QString::fromLatin1(texts[i])) << i;
        EXPECT_DOUBLE_EQ(problems[i].kept, kept[i]) << i;
    }
}

// Bytes per line and leading spaces change only by a choice from their lists; a typed font
// size counts as soon as it is a number.
TEST(LineEditorSettings, ListChoicesAndTypedFontSizeCountAtOnce)
{
    LineEditorSettings model;
    const QStringList numbers = LineEditorSettings::wholeNumberChoices();
    model.chooseBytesPerLine(numbers.indexOf(QStringLiteral("40")));
    model.chooseLeadingSpaces(numbers.indexOf(QStringLiteral("2")));
    model.chooseLinesPerPage(LineEditorSettings::linesPerPageChoices().indexOf(QStringLiteral("0")));
    model.setFontSizeText(QStringLiteral("18"));
    // "1x" is no number, so 18 stays. bytesPerLine read next shows that a list choice counts
    // without any printSettings call.
    model.setFontSizeText(QStringLiteral("1x"));
    EXPECT_EQ(model.bytesPerLine(), 40);
    model.setLinesPerPageText(QStringLiteral("?"));
    QList<LineEditorSettings::Problem> problems;
    const TypesetSettings settings = model.printSettings(0, problems);
    EXPECT_EQ(settings.leadingSpaces, 2);
    EXPECT_EQ(settings.linesPerPage, 0);
    EXPECT_EQ(settings.fontSize, 18);
    // Two problems: the "?" lines per page first, then "1x". Lines per page still prints as the
    // chosen 0, its last good value.
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(problems[1].setting, Setting::FontSize);
    EXPECT_DOUBLE_EQ(problems[1].kept, 18);
}

TEST(LineEditorSettings, ListsOfferWhatTheBoxesShow)
{
    EXPECT_EQ(LineEditorSettings::wholeNumberChoices().first(), QStringLiteral("1"));
    EXPECT_EQ(LineEditorSettings::wholeNumberChoices().last(), QStringLiteral("100"));
    // 100 entries, 0 … 99, the list Combo12 shows.
    EXPECT_EQ(LineEditorSettings::linesPerPageChoices().size(), 100);
    const QStringList spacing = LineEditorSettings::spacingChoices();
    ASSERT_EQ(spacing.size(), 31);
    EXPECT_EQ(spacing[3], QStringLiteral("0.3"));
    EXPECT_EQ(spacing[30], QStringLiteral("3"));
}

} // namespace
