/*
 * Tests PanelScroll, the scrolling model behind the lines panel's eleven boxes, with no widget
 * involved. scrollOver sets lastBoxIndex to 10 and loads numbered lines "L0", "L1" and so on.
 * Table cases run a sequence of line and page commands, then check the first shown line, the
 * thumb's top in twips, and whether the last command asked for a refill. Drag cases move the thumb
 * by an offset and check the line it stands for. Separate tests cover how boxesFrom pads past the
 * stored lines, the 15001-line cap, and what load returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/qtprinters.h"
#include "editor/panelscroll.h"

namespace {

enum class Op { LineUp, LineDown, PageUp, PageDown };

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("L%1").arg(i));
    return lines;
}

PanelScroll scrollOver(int lines)
{
    PanelScroll scroll;
    // Set before load; with index 10 there are eleven boxes, 0 to 10.
    scroll.lastBoxIndex = 10;
    scroll.load(numberedLines(lines));
    return scroll;
}

// Returns the command's own result, which the tests read as whether the boxes must be refilled.
bool run(PanelScroll& scroll, Op op)
{
    switch (op) {
    case Op::LineUp:
        return scroll.lineUp();
    case Op::LineDown:
        return scroll.lineDown();
    case Op::PageUp:
        return scroll.pageUp();
    case Op::PageDown:
        return scroll.pageDown();
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

// Appends times copies of op after before: repeated(PageUp, 1, repeated(LineDown, 5)) is five
// LineDown commands and then one PageUp.
std::vector<Op> repeated(Op op, int times, std::vector<Op> before = {})
{
    before.insert(before.end(), times, op);
    return before;
}

struct ScrollCase {
    const char* name;
    int lines;
    std::vector<Op> ops;
    int firstShownLine;
    // In twips; in every case the thumb starts at 120.
    double thumbTop;
    // The result of the final command only.
    bool lastRefills;
};

class PanelScrollCommands : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(PanelScrollCommands, MoveTheTextAndTheThumb)
{
    const ScrollCase& c = GetParam();
    PanelScroll scroll = scrollOver(c.lines);
    bool refills = false;
    for (Op op : c.ops)
        refills = run(scroll, op);
    EXPECT_EQ(scroll.firstShownLine(), c.firstShownLine) << c.name;
    // In these cases the thumb moves one step per command, 3600 ÷ lines twips: 36 lines give 100
    // and 12 lines give 300, so one LineDown takes it from 120 to 420. With no lines stored the
    // thumb stays at 120, yet PageDown still moves the text by eleven lines.
    EXPECT_NEAR(scroll.thumbTop(), c.thumbTop, 1e-9) << c.name;
    EXPECT_EQ(refills, c.lastRefills) << c.name;
}

// 36 lines make a step of 100 twips; the downward commands stop once the thumb reaches
// 3720 − 11 steps = 2620, after 25 steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelScrollCommands,
    ::testing::Values(
        ScrollCase{"line up at the top stays there", 36, {Op::LineUp}, 0, 120, true},
        ScrollCase{"line down", 36, {Op::LineDown, Op::LineDown}, 2, 320, true},
        ScrollCase{"line down stops before the last page", 36, repeated(Op::LineDown, 26), 25, 2620, false},
        ScrollCase{"line up after line down", 36, {Op::LineDown, Op::LineUp}, 0, 120, true},
        ScrollCase{"page down moves eleven lines but one step", 36, {Op::PageDown}, 11, 220, true},
        ScrollCase{"page down runs past the stored lines", 36, repeated(Op::PageDown, 26), 275, 2620, false},
        ScrollCase{"page up stops at line 0", 36, repeated(Op::PageUp, 1, repeated(Op::LineDown, 5)), 0, 520, true},
        ScrollCase{"page up", 36, {Op::PageDown, Op::PageDown, Op::PageUp}, 11, 220, true},
        ScrollCase{"eleven lines never scroll down", 11, {Op::LineDown}, 0, 120, false},
        ScrollCase{"twelve lines scroll down", 12, {Op::LineDown}, 1, 420, true},
        ScrollCase{"nothing stored: line down does nothing", 0, {Op::LineDown}, 0, 120, false},
        ScrollCase{"nothing stored: line up does nothing", 0, {Op::PageDown, Op::LineUp}, 11, 120, false},
        ScrollCase{"nothing stored: page down still moves the text", 0, {Op::PageDown, Op::PageDown}, 22, 120, true},
        ScrollCase{"nothing stored: page up stops at line 0", 0, {Op::PageDown, Op::PageUp, Op::PageUp}, 0, 120,
                   true}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::to_string(info.index); });

struct DragCase {
    const char* name;
    int lines;
    // The thumb offset in twips, added to the starting top of 120.
    double dy;
    double thumbTop;
    int firstShownLine;
};

class PanelScrollDrag : public ::testing::TestWithParam<DragCase> {};

// Int((top − 120) × PanelLineCount ÷ 3200) with lastBoxIndex 10.
TEST_P(PanelScrollDrag, ShowsTheLineTheThumbStandsFor)
{
    const DragCase& c = GetParam();
    PanelScroll scroll = scrollOver(c.lines);
    // dragThumb reports true here because each case has lines stored.
    EXPECT_TRUE(scroll.dragThumb(c.dy)) << c.name;
    EXPECT_DOUBLE_EQ(scroll.thumbTop(), c.thumbTop) << c.name;
    EXPECT_EQ(scroll.firstShownLine(), c.firstShownLine) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelScrollDrag,
    ::testing::Values(DragCase{"whole quotient", 32, 300, 420, 3},
                      DragCase{"rounded down", 100, 33, 153, 1},
                      DragCase{"held at the top of the track", 32, -500, 120, 0},
                      DragCase{"the bottom stands for 1.125 times the lines", 32, 5000, 3720, 36},
                      DragCase{"many lines", 15001, 1600, 1720, 7500}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::to_string(info.index); });

TEST(PanelScroll, DragWithNothingStoredMovesNothing)
{
    PanelScroll scroll = scrollOver(0);
    // With nothing stored, the drag reports false, and the thumb and the text stay at their start.
    EXPECT_FALSE(scroll.dragThumb(300));
    EXPECT_EQ(scroll.thumbTop(), 120);
    EXPECT_EQ(scroll.firstShownLine(), 0);
}

TEST(PanelScroll, BoxesPastTheStoredLinesAreEmpty)
{
    PanelScroll scroll = scrollOver(15);
    // Each boxesFrom result holds eleven entries: lines that exist first, then empty strings.
    EXPECT_EQ(scroll.boxesFrom(0), numberedLines(11));
    const QStringList past = scroll.boxesFrom(10);
    EXPECT_EQ(past.mid(0, 5), numberedLines(15).mid(10));
    EXPECT_EQ(past.mid(5), QStringList(6, QString()));
    EXPECT_EQ(scroll.boxesFrom(40), QStringList(11, QString()));
}

TEST(PanelScroll, KeepsAtMost15001LinesAndSaysHowManyWereLeftOut)
{
    PanelScroll scroll = scrollOver(3);
    // load returns how many lines it dropped: 15005 − 15001 = 4. The lines kept are L0 to L15000.
    EXPECT_EQ(scroll.load(numberedLines(15005)), 4);
    EXPECT_EQ(scroll.lineCount(), 15001);
    EXPECT_EQ(scroll.lines().last(), QStringLiteral("L15000"));
    // From 14995 the six last lines, 14995 to 15000, fill the first boxes and five empty strings
    // follow.
    EXPECT_EQ(scroll.boxesFrom(14995), numberedLines(15001).mid(14995) + QStringList(5, QString()));
    // Loading two lines after a larger load leaves only those two lines, and nothing is reported
    // as dropped.
    EXPECT_EQ(scroll.load(numberedLines(2)), 0);
    EXPECT_EQ(scroll.lines(), numberedLines(2)) << "an import replaces the lines";
}

} // namespace
