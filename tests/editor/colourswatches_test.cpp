#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "colour/colourchoice.h"
#include "editor/form2.h"
#include "platform/windowowner.h"
#include "tests/editor/editorfixture.h"

namespace {

using ColourSwatches = EditorTest;

QColor swatchColour(QLabel* swatch)
{
    return swatch->grab().toImage().pixelColor(swatch->width() / 2, swatch->height() / 2);
}

TEST_F(ColourSwatches, TextSwatchesOpenTheTextPickerAndFollowTheChosenColour)
{
    openBook(1);
    int opened = 0;
    WindowOwner::registerWindow(QStringLiteral("frmColorPicker"), [&] {
        ++opened;
        return new QWidget;
    });
    click("Command9");
    click("Command2");
    for (const char* name : {"Label9", "Label11"}) {
        auto* swatch = form->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(swatch) << name;
        QTest::mouseClick(swatch, Qt::LeftButton);
        EXPECT_TRUE(WindowOwner::window(QStringLiteral("frmColorPicker"))->isVisible()) << name;
    }
    EXPECT_EQ(opened, 1) << "the picker stays loaded between openings";

    ColourChoice::instance().setTextColour(255); // red: R + 256 G + 65536 B
    for (const char* name : {"Label9", "Label11"})
        EXPECT_EQ(swatchColour(form->findChild<QLabel*>(QString::fromLatin1(name))), QColor(255, 0, 0)) << name;
}

} // namespace
