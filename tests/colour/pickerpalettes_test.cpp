#include <QPushButton>

#include "colour/gradientpalette.h"
#include "tests/colour/pickerfixture.h"
#include "widgets/picturebox.h"

namespace {

constexpr qint32 white = 16777215;

// The left edge of a cell in the PC / MAC palette's first column: its outline, white when
// the cell is marked.
qint32 outline(PictureBox& field, int row)
{
    return QColorToColourValue(field.surface().pixel(QPointF(0, (row * 2 + 1) * field.height() / 28)));
}

TEST_F(PickerTest, PcMacPaletteMarksOnlyColoursThatHaveNoName)
{
    ColourPickerWindow& window = picker(QStringLiteral("frmColorPicker"));
    auto& field = control<PictureBox>(window, QStringLiteral("pcMain"));
    ASSERT_EQ(outline(field, 1), 0);

    clickPaletteCell(window, 0, 4); // #FF33FF has no name: the palette marks it
    EXPECT_EQ(outline(field, 4), white);

    // Only G changes, so the one nested display is of the named colour as well.
    clickPaletteCell(window, 1, 4); // #FF00FF, "fuchia": the palette stays as it was
    EXPECT_EQ(window.model().shownColour(), 0xFF00FF);
    EXPECT_EQ(outline(field, 4), white);

    clickPaletteCell(window, 0, 1); // #CC6600 has no name
    EXPECT_EQ(outline(field, 1), white);
    EXPECT_EQ(outline(field, 4), 0);
}

TEST_F(PickerTest, PaletteButtonWidensAndNarrowsTheWindow)
{
    ColourPickerWindow& window = picker(QStringLiteral("Form6"));
    auto& button = control<QPushButton>(window, QStringLiteral("btPalette"));
    EXPECT_EQ(button.text(), QStringLiteral("调色板"));
    const struct {
        int width;
        const char* caption;
    } steps[] = {{613, "调色板(&T) <<<"}, {313, "调色板(&T) >>>"}, {613, "调色板(&T) <<<"}};
    for (const auto& step : steps) {
        button.click();
        EXPECT_EQ(window.width(), step.width);
        EXPECT_EQ(button.text(), QString::fromUtf8(step.caption));
    }
}

TEST_F(PickerTest, DepthChoiceRepaintsTheGradientPaletteOnlyWhenTheWindowIsWide)
{
    ColourPickerWindow& window = picker(QStringLiteral("frmColorPicker"));
    auto& field = control<PictureBox>(window, QStringLiteral("pcMain"));
    click(window, QStringLiteral("opPal(0)"));
    const QImage full = GradientPalettePicture(white, 1);
    EXPECT_EQ(field.surface().backgroundPicture(), full);

    click(window, QStringLiteral("opModify(2)"));
    EXPECT_EQ(field.surface().backgroundPicture(), full);

    click(window, QStringLiteral("btPalette"));
    click(window, QStringLiteral("opModify(1)"));
    EXPECT_EQ(window.model().depthStep(), 8);
    EXPECT_EQ(field.surface().backgroundPicture(), GradientPalettePicture(white, 8));
}

} // namespace
