/*
 * Checks that the editor's two text colour swatches, Label9 and Label11, open the text colour
 * picker through the fake windows, that the picker is asked for only once, and that both swatches
 * repaint in the chosen colour.
 */
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "colour/colourchoice.h"
#include "editor/pageeditorwindow.h"
#include "tests/editor/editorfixture.h"

namespace {

using ColourSwatches = EditorTest;

QColor swatchColour(QLabel* swatch)
{
    // Reads the centre pixel of the swatch as it is drawn, so the test sees what is on screen
    // rather than a stored property.
    return swatch->grab().toImage().pixelColor(swatch->width() / 2, swatch->height() / 2);
}

TEST_F(ColourSwatches, TextSwatchesOpenTheTextPickerAndFollowTheChosenColour)
{
    openBook(1);
    click("Command9");
    click("Command2");
    for (const char* name : {"Label9", "Label11"}) {
        auto* swatch = form->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(swatch) << name;
        QTest::mouseClick(swatch, Qt::LeftButton);
        EXPECT_EQ(windows.asked.last(), QStringLiteral("openTextColourPicker")) << name;
    }
    EXPECT_EQ(windows.asked.size(), 2) << "the picker is kept between openings, never made afresh";

    colours.setTextColour(255); // red: R + 256 G + 65536 B
    for (const char* name : {"Label9", "Label11"})
        EXPECT_EQ(swatchColour(form->findChild<QLabel*>(QString::fromLatin1(name))), QColor(255, 0, 0)) << name;
}

} // namespace
