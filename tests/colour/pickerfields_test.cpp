/*
 * Drives the picker windows through typing, palette clicks and copying. Enter in a field chooses
 * its colour and refreshes the other fields and the three scroll bars. A named-colour click also
 * selects the name in cbWeb, and web-safe depth reduces what the vertical strip shows. The copy
 * buttons and field labels put field text on the fake clipboard, and a shift-click on the main
 * palette draws a gradient in the preview that a later click picks from.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "colour/gradientmix.h"
#include "tests/colour/pickerfixture.h"
#include "tests/support/fakeservices.h"
#include "widgets/picturebox.h"

namespace {

// Clears the field, types the text one key at a time so the key filter sees each character, then
// presses Enter to apply it.
void typeInto(QLineEdit& box, const QString& text)
{
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Return);
}

// Field 0 is the long number, 1 the hex and 2 the R,G,B form, as the cases show.
struct Typed {
    int field;
    const char* text;
    qint32 shown;
    const char* hex;
};

class PickerTypingTest : public PickerTest, public ::testing::WithParamInterface<Typed> {};

// Enter applies a field; characters its form cannot use never reach it; an overflow is black.
TEST_P(PickerTypingTest, EnterShowsTheColourInEveryForm)
{
    ColourPickerWindow& window = picker(QStringLiteral("frmColorPicker"));
    typeInto(control<QLineEdit>(window, QStringLiteral("txCol(%1)").arg(GetParam().field)),
             QString::fromUtf8(GetParam().text));

    EXPECT_EQ(window.model().shownColour(), GetParam().shown);
    EXPECT_EQ(window.model().chosenColour(), GetParam().shown);
    EXPECT_EQ(field(window, 0), QString::number(GetParam().shown));
    EXPECT_EQ(field(window, 1), QString::fromLatin1(GetParam().hex));
    const qint32 shown = GetParam().shown;
    // Scroll bar i holds channel i: R from the low byte, then G, then B.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(control<QScrollBar>(window, QStringLiteral("scColor(%1)").arg(i)).value(), (shown >> (8 * i)) & 0xFF);
}

INSTANTIATE_TEST_SUITE_P(Fields, PickerTypingTest,
                         ::testing::Values(Typed{1, "#FF8000", 33023, "#FF8000"},
                                           Typed{1, "#FgF8z0x0", 33023, "#FF8000"},
                                           Typed{2, "255,128,0", 33023, "#FF8000"},
                                           Typed{2, ",,255", 16711680, "#0000FF"},
                                           Typed{2, "2a55", 255, "#FF0000"},
                                           Typed{0, "16711680", 16711680, "#0000FF"},
                                           Typed{0, "99999999999", 0, "#000000"}));

TEST_F(PickerTest, NamedColourShowsInTheListAndTheWebPalette)
{
    ColourPickerWindow& window = picker(QStringLiteral("Form6"));
    click(window, QStringLiteral("opPal(2)"));
    QWidget& field = control<QWidget>(window, QStringLiteral("pcMain"));
    // Row 0, column 2 of the twelve-by-twelve named colours: aqua, the first name of its colour.
    press(field, QPoint(5 * field.width() / 24, field.height() / 24));
    // #00FFFF as a value is 0xFFFF00, with R in the low byte.
    EXPECT_EQ(window.model().shownColour(), 0xFFFF00);
    EXPECT_EQ(control<QComboBox>(window, QStringLiteral("cbWeb")).currentText(), QStringLiteral("aqua"));
}

TEST_F(PickerTest, WebSafeDepthShowsOnlyWebSafeChannels)
{
    ColourPickerWindow& window = picker(QStringLiteral("frmColorPicker"));
    // Selects web-safe depth, where every channel shown is a multiple of 51.
    click(window, QStringLiteral("opModify(2)"));
    QWidget& strip = control<QWidget>(window, QStringLiteral("pcVertical"));
    const auto webSafe = [](qint32 colour) {
        for (int i = 0; i < 3; ++i)
            if (((colour >> (8 * i)) & 0xFF) % 51 != 0)
                return false;
        return true;
    };
    QList<qint32> shown;
    for (int y = 0; y < 256; ++y) {
        // Presses each of the strip's 256 rows; every shown colour must be web-safe and must also
        // appear in the long-number field.
        press(strip, QPoint(8, y));
        shown << window.model().shownColour();
        EXPECT_TRUE(webSafe(window.model().shownColour())) << y << " " << window.model().shownColour();
        EXPECT_EQ(field(window, 0), QString::number(window.model().shownColour()));
    }
    typeInto(control<QLineEdit>(window, QStringLiteral("txCol(2)")), QStringLiteral("255,128,1"));
    // Only what is shown is reduced: G 128 falls to 102 and B 1 to 0 with step 51, while R 255
    // stays.
    EXPECT_EQ(field(window, 2), QStringLiteral("255,102,0"));
    // The strip's hues still come through, reduced: red, magenta, blue, cyan, green, yellow.
    for (qint32 hue : {0x0000FF, 0xFF00FF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF})
        EXPECT_TRUE(shown.contains(hue)) << hue;
}

TEST_F(PickerTest, CopyButtonsAndFieldLabelsPutTheFieldOnTheClipboard)
{
    ColourPickerWindow& window = picker(QStringLiteral("Form6"));
    clickPaletteCell(window, 0, 1); // #CC6600
    // 26316 is 0x0066CC: R 204, G 102, B 0.
    const char* expected[3] = {"26316", "#CC6600", "204,102,0"};
    for (int i = 0; i < 3; ++i) {
        // Clearing before each copy makes sure the text came from this button or label.
        fakeClipboard().text.clear();
        click(window, QStringLiteral("btCopy(%1)").arg(i));
        EXPECT_EQ(fakeClipboard().text, QString::fromLatin1(expected[i]));
        fakeClipboard().text.clear();
        press(control<QWidget>(window, QStringLiteral("lbCol(%1)").arg(i)), QPoint(2, 2));
        EXPECT_EQ(fakeClipboard().text, QString::fromLatin1(expected[i]));
    }
}

TEST_F(PickerTest, ShiftClickShowsAGradientWithItsScaleAndAClickInItPicksFromIt)
{
    ColourPickerWindow& window = picker(QStringLiteral("frmColorPicker"));
    const qint32 target = PaletteCell(6, 7);
    QWidget& field = control<QWidget>(window, QStringLiteral("pcMain"));
    // 13/32 of the width and 15/28 of the height are the centre of column 6 of 16 and row 7 of 14,
    // the PaletteCell(6, 7) target.
    press(field, QPoint(13 * field.width() / 32, 15 * field.height() / 28), Qt::LeftButton, Qt::ShiftModifier);
    // The gradient starts from the colour shown before, which stays displayed.
    EXPECT_EQ(window.model().shownColour(), 16777215);

    auto& preview = control<PictureBox>(window, QStringLiteral("lbColor"));
    // The scale line sits two thirds of the way down the preview.
    const int lineY = qRound(preview.height() * 2 / 3.0);
    // The x pixel is the mix position: x 20 shows GradientColour at i = 20 from the shown white to
    // the target, with no reduction.
    EXPECT_EQ(QColorToColourValue(preview.surface().pixel(QPointF(20, 2))), GradientColour(16777215, target, 20, 1));
    // The scale line inverts the gradient under it.
    EXPECT_EQ(QColorToColourValue(preview.surface().pixel(QPointF(20, lineY))), GradientColour(16777215, target, 20, 1) ^ 0xFFFFFF);

    // Clicking at x 40 chooses the mix at i = 40, and it becomes the shown colour too.
    press(preview, QPoint(40, 3));
    EXPECT_EQ(window.model().chosenColour(), GradientColour(16777215, target, 40, 1));
    EXPECT_EQ(window.model().shownColour(), window.model().chosenColour());
}

} // namespace
