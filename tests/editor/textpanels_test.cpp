/*
 * Checks the page editor's lines panel and single-line panel through the PanelTest fixture.
 * Buttons show and hide the panels, and imported text fills eleven line boxes. Labels and a
 * dragged thumb scroll those boxes, the panels drag by their background, and their swatches follow
 * the text colour. paragraphs and shownLine build the imported text and what each box should show,
 * and linesFrom gives the eleven expected boxes for any first line. Places and thumb tops are in
 * twips, fifteen to a pixel.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "editor/multilinepanel.h"
#include "editor/pageeditorwindow.h"
#include "editor/singlelinepanel.h"
#include "tests/editor/panelfixture.h"
#include "tests/support/fakeservices.h"
#include "tests/support/pointer.h"
#include "tests/support/qtprinters.h"
#include "widgets/picturebox.h"

namespace {

// "L0", "L1" …, shown as "    L0", "    L1" … as the import indents every paragraph.
QString paragraphs(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("L%1").arg(i);
    // CRLF joins the paragraphs, so paragraphs(3) gives "L0\r\nL1\r\nL2" with no line end after
    // the last.
    return list.join(QStringLiteral("\r\n"));
}

QString shownLine(int line)
{
    return QStringLiteral("    L%1").arg(line);
}

class TextPanels : public PanelTest {
protected:
    QStringList boxes()
    {
        QStringList texts;
        for (int i = 0; i < 11; ++i)
            texts << box(i).text();
        return texts;
    }
    // The boxes as they show lines first … first + 10 of `stored` stored lines.
    static QStringList linesFrom(int first, int stored)
    {
        QStringList texts;
        for (int line = first; line < first + 11; ++line)
            texts << (line < stored - 1 ? shownLine(line) : QString());
        return texts;
    }
    QLabel& label(const char* name) { return *linesPanel().findChild<QLabel*>(QString::fromLatin1(name)); }
    QWidget& thumb() { return *linesPanel().findChild<PictureBox*>(QStringLiteral("Picture11")); }
};

TEST_F(TextPanels, ButtonsShowHideAndPlaceThePanels)
{
    EXPECT_TRUE(linesPanel().isHidden());
    EXPECT_TRUE(singleLinePanel().isHidden());

    // Command9 toggles the lines panel and Command8 hides it; Command2 and Command21 do the same
    // for the single-line panel, and Command10 toggles the page view's Label5.
    click("Command9");
    EXPECT_FALSE(linesPanel().isHidden());
    // place() is in twips and pos() in pixels: 480 ÷ 15 = 32 and 360 ÷ 15 = 24.
    EXPECT_EQ(linesPanel().place(), QPoint(480, 360));
    EXPECT_EQ(linesPanel().pos(), QPoint(32, 24));
    EXPECT_TRUE(singleLineText().isHidden());
    EXPECT_EQ(combo("Combo2").currentText(), QStringLiteral("11"));
    click("Command9");
    EXPECT_TRUE(linesPanel().isHidden());
    click("Command9");
    click("Command8");
    EXPECT_TRUE(linesPanel().isHidden());

    click("Command2");
    EXPECT_FALSE(singleLinePanel().isHidden());
    EXPECT_FALSE(singleLineText().isHidden());
    EXPECT_EQ(singleLinePanel().place(), QPoint(320, 1140));
    click("Command2");
    EXPECT_TRUE(singleLinePanel().isHidden());
    click("Command2");
    click("Command21");
    EXPECT_TRUE(singleLinePanel().isHidden());

    auto* guide = pageView().findChild<QLabel*>(QStringLiteral("Label5"));
    click("Command10");
    EXPECT_FALSE(guide->isHidden());
    click("Command10");
    EXPECT_TRUE(guide->isHidden());
}

TEST_F(TextPanels, Combo2ShownAsElevenLeavesTheWrapWidth)
{
    click("Command9");
    importText(QStringLiteral("甲\r\n一二三四五六七八九十甲乙丙丁戊己庚辛壬癸"));
    // The first paragraph fills box 0, and the second wraps after four spaces and eleven two-byte
    // characters, 4 + 11 × 2 = 26 bytes, whatever Combo2 shows.
    EXPECT_EQ(box(1).text(), QStringLiteral("    一二三四五六七八九十甲")) << "still 26 bytes";
}

TEST_F(TextPanels, ImportFillsTheBoxesAndShowsThePanel)
{
    importText(paragraphs(31));
    EXPECT_EQ(linesPanel().scroll().lineCount(), 32) << "31 wrapped lines and the final empty one";
    EXPECT_EQ(boxes(), linesFrom(0, 32));
    EXPECT_FALSE(linesPanel().isHidden());
    EXPECT_TRUE(fakeMessages().shown.isEmpty());
    EXPECT_EQ(fakeDialogs().calls.last().filters.first().description, QStringLiteral("文本文件"));
}

TEST_F(TextPanels, ACancelledOrUnreadableImportGivesBlankLines)
{
    // An empty answer is a cancelled dialog and the second is a path to a file that does not
    // exist; both must give the same result.
    for (const QString& answer : {QString(), temp.file(QStringLiteral("missing.txt"))}) {
        box(0).setText(QStringLiteral("typed"));
        // Hiding the panel first shows that the import shows it again, and typing into box 0 shows
        // that the boxes are rewritten.
        click("Command8");
        fakeDialogs().answers << answer;
        click("Command32");
        EXPECT_EQ(linesPanel().scroll().lineCount(), 2);
        // Two lines: the indented empty paragraph in box 0 and the final empty line, which shows
        // blank.
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("    ")} + QStringList(10, QString()));
        EXPECT_FALSE(linesPanel().isHidden());
    }
}

TEST_F(TextPanels, ImportKeepsTheFirst15001LinesAndSaysSo)
{
    importText(paragraphs(15100));
    // The 15100 paragraphs plus the final empty line make 15101 lines; 15001 are kept, ending at
    // L15000 with no empty line after it, which leaves 100 out for the message.
    EXPECT_EQ(linesPanel().scroll().lineCount(), 15001);
    EXPECT_EQ(linesPanel().scroll().lines().last(), shownLine(15000));
    EXPECT_EQ(boxes(), linesFrom(0, 15002));
    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown[0].contains(QStringLiteral("15001"))) << fakeMessages().shown[0].toStdString();
    EXPECT_TRUE(fakeMessages().shown[0].contains(QStringLiteral("100"))) << "the lines left out";
}

// 32 stored lines: one step is 112.5 twips of the thumb.
TEST_F(TextPanels, ScrollLabelsMoveTheText)
{
    importText(paragraphs(31));
    struct Step {
        const char* label;
        int first;
        double thumbTop;
    };
    const Step steps[] = {{"Label16", 1, 232.5}, {"Label16", 2, 345},  {"Label2", 13, 457.5},
                          {"Label15", 12, 345},  {"Label1", 1, 232.5}, {"Label1", 0, 120}};
    for (const Step& step : steps) {
        // Typed text in box 0 must be overwritten, showing that each scroll rewrites the boxes.
        box(0).setText(QStringLiteral("typed"));
        if (QByteArray(step.label) == "Label1")
            QTest::mousePress(&label(step.label), Qt::LeftButton); // acts on the press alone
        else
            QTest::mouseClick(&label(step.label), Qt::LeftButton);
        EXPECT_EQ(linesPanel().scroll().firstShownLine(), step.first) << step.label;
        EXPECT_EQ(linesPanel().scroll().thumbTop(), step.thumbTop) << step.label;
        // 232.5 twips ÷ 15 is 15.5 pixels, rounded to 16.
        EXPECT_EQ(thumb().y(), qRound(step.thumbTop / 15)) << step.label;
        EXPECT_EQ(boxes(), linesFrom(step.first, 32)) << step.label;
        if (QByteArray(step.label) == "Label1")
            QTest::mouseRelease(&label(step.label), Qt::LeftButton);
    }
}

TEST_F(TextPanels, ThumbDragShowsTheLineItsPlaceStandsFor)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    importText(paragraphs(31));
    Pointer pointer(form);
    pointer.press(thumb().mapTo(form, QPoint(6, 6)));
    pointer.moveBy(QPoint(3, 20)); // 300 twips down: Int(300 × 32 ÷ 3200)
    // The 3-pixel sideways part of the move is ignored and the thumb goes from y 8 to 28.
    EXPECT_EQ(thumb().pos(), QPoint(195, 28)) << "only vertically";
    EXPECT_EQ(boxes(), linesFrom(3, 32));
    pointer.moveBy(QPoint(0, 400)); // the bottom of the track: Int(3600 × 32 ÷ 3200) = 36
    // The thumb stops at y 248, 240 pixels or 3600 twips below its top, though the pointer went
    // further.
    EXPECT_EQ(thumb().pos(), QPoint(195, 248));
    EXPECT_EQ(linesPanel().scroll().firstShownLine(), 36);
    EXPECT_EQ(boxes(), QStringList(11, QString()));
    pointer.release();
    pointer.moveBy(QPoint(0, -100));
    EXPECT_EQ(thumb().pos(), QPoint(195, 248)) << "the release ends the drag";

    choose("Combo1", QStringLiteral("WenQuanYi Zen Hei"));
    EXPECT_EQ(thumb().pos(), QPoint(195, 8)) << "a font choice puts the thumb back on top";
    // Only the thumb goes back; the first shown line stays where the drag left it.
    EXPECT_EQ(linesPanel().scroll().firstShownLine(), 36);
}

TEST_F(TextPanels, WithNothingImportedOnlyThePageLabelsMoveTheText)
{
    box(0).setText(QStringLiteral("typed"));
    QTest::mouseClick(&label("Label16"), Qt::LeftButton);
    QTest::mouseClick(&label("Label15"), Qt::LeftButton);
    // With nothing imported, the line labels leave box 0 as typed. Label2 still moves the first
    // shown line eleven per click and Label1 moves it back eleven, with every box blank and the
    // thumb left at the top.
    EXPECT_EQ(box(0).text(), QStringLiteral("typed")) << "the line labels do nothing";
    QTest::mouseClick(&label("Label2"), Qt::LeftButton);
    QTest::mouseClick(&label("Label2"), Qt::LeftButton);
    EXPECT_EQ(linesPanel().scroll().firstShownLine(), 22);
    EXPECT_EQ(boxes(), QStringList(11, QString()));
    QTest::mousePress(&label("Label1"), Qt::LeftButton);
    EXPECT_EQ(linesPanel().scroll().firstShownLine(), 11);
    EXPECT_EQ(thumb().pos(), QPoint(195, 8));
}

TEST_F(TextPanels, ClearEmptiesTheBoxesButKeepsTheLines)
{
    importText(paragraphs(31));
    click("Command18");
    EXPECT_EQ(boxes(), QStringList(11, QString()));
    QTest::mouseClick(&label("Label15"), Qt::LeftButton);
    EXPECT_EQ(boxes(), linesFrom(0, 32));
}

TEST_F(TextPanels, PanelsDragByTheirBackgroundAndNotByAControl)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    click("Command9");
    click("Command2");
    struct Drag {
        FloatingPanel* panel;
        QPoint background;
        QWidget* control;
    };
    const Drag drags[] = {{&linesPanel(), {4, 297}, &box(0)}, {&singleLinePanel(), {270, 120}, &singleLineText()}};
    for (const Drag& d : drags) {
        // Each background point must hit no child, so a press there lands on the panel itself.
        ASSERT_EQ(d.panel->childAt(d.background), nullptr) << d.panel->objectName().toStdString();
        const QPoint start = d.panel->place();

        Pointer onControl(form);
        onControl.press(d.control->mapTo(form, QPoint(5, 5)));
        onControl.moveBy(QPoint(30, 20));
        onControl.release();
        // A press on a control followed by a drag must leave the panel where it was.
        EXPECT_EQ(d.panel->place(), start) << d.panel->objectName().toStdString();

        Pointer onBackground(form);
        onBackground.press(d.panel->mapTo(form, d.background));
        onBackground.moveBy(QPoint(30, 20));
        onBackground.moveBy(QPoint(-10, 4));
        onBackground.release();
        onBackground.moveBy(QPoint(50, 50));
        // The two moves before the release add up to 20, 24 pixels, which is 300, 360 twips; the
        // move after the release must not count.
        EXPECT_EQ(d.panel->place(), start + QPoint(300, 360)) << d.panel->objectName().toStdString();
    }
    EXPECT_EQ(form->pos(), QPoint(10, 10)) << "a panel's drag never moves the window";
}

TEST_F(TextPanels, SwatchesShowTheTextColourWhenTheEditorIsActive)
{
    auto swatchColour = [](QWidget& panel, const char* name) {
        const QImage shown = panel.findChild<QLabel*>(QString::fromLatin1(name))->grab().toImage();
        // The centre pixel of the grabbed label is taken as its colour.
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    // Before the editor window is active, both swatches are black.
    EXPECT_EQ(swatchColour(linesPanel(), "Label9"), QColor(Qt::black));
    EXPECT_EQ(swatchColour(singleLinePanel(), "Label11"), QColor(Qt::black));

    colours.setTextColour(255 + 256 * 128); // R 255, G 128
    form->show();
    // Activating the window is what makes the swatches take the text colour set above.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(swatchColour(linesPanel(), "Label9"), QColor(255, 128, 0));
    EXPECT_EQ(swatchColour(singleLinePanel(), "Label11"), QColor(255, 128, 0));
}

} // namespace
