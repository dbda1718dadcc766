#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "bookstore/codepage.h"
#include "tests/support/fakeservices.h"
#include "tests/support/qtprinters.h"
#include "tests/typeset/lineeditorfixture.h"
#include "typeset/lineeditorwindow.h"

namespace {

const QString kThirty = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉");

class Settings : public LineEditorTest {
protected:
    // Imports a file holding one paragraph of thirty double-byte characters; gives the lines.
    QStringList importThirty()
    {
        temp.write(QStringLiteral("thirty.txt"), EncodeText(kThirty));
        fakeDialogs().answers << temp.file(QStringLiteral("thirty.txt"));
        click("Command14");
        return textBox().toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// The bytes per line count only on a choice from the list; a typed number is not used.
TEST_F(Settings, TypedBytesPerLineAreIgnoredAndChosenOnesCount)
{
    editor();
    type("Combo2", QStringLiteral("40"));
    EXPECT_EQ(importThirty().size(), 3) << "still 28 bytes";

    click("Command13");
    choose("Combo2", QStringLiteral("40"));
    EXPECT_EQ(importThirty(), (QStringList{QStringLiteral("    ") + kThirty.left(18), kThirty.mid(18)}));
}

// The spaces before each line, too, count only on a choice from the list.
TEST_F(Settings, TypedLeadingSpacesAreIgnoredAndChosenOnesCount)
{
    editor();
    setText(numberedLines(30));
    click("Command10");
    type("Combo9", QStringLiteral("20"));
    click("Command10");
    choose("Combo9", QStringLiteral("20"));
    click("Command10");

    ASSERT_EQ(windows.printedPages, (QList<int>{2, 3, 4}));
    EXPECT_EQ(bands(3).first().left, bands(2).first().left);
    EXPECT_GT(bands(4).first().left, bands(2).first().left + 30);
}

// The size counts as typed; a text that is no number keeps the last good size, and says so.
TEST_F(Settings, TypedSizeCountsAndANonNumberKeepsTheLastGoodOne)
{
    editor();
    // Lines short enough for the page at 20 points.
    setText(QStringList(30, QStringLiteral("II")).join(QStringLiteral("\r\n")));
    click("Command10");
    type("Combo8", QStringLiteral("20"));
    click("Command10");
    QTest::keyClicks(combo("Combo8").lineEdit(), QStringLiteral("x")); // "20x"
    click("Command10");

    ASSERT_EQ(windows.printedPages, (QList<int>{2, 3, 4}));
    ASSERT_FALSE(bands(4).isEmpty());
    const InkBand small = bands(2).first();
    const InkBand large = bands(3).first();
    EXPECT_GT(large.bottom - large.top, (small.bottom - small.top) * 3 / 2);
    EXPECT_EQ(bands(4).first().bottom - bands(4).first().top, large.bottom - large.top);
    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_EQ(fakeMessages().shown[0], QStringLiteral("字号“20x”不是可用的数，仍用 20。"));
}

// The lines per page count as typed; clicking the caption "总 行 数" sets them to 0.
TEST_F(Settings, LinesPerPageCountAsTypedAndTheCaptionSetsThemToZero)
{
    editor();
    setText(numberedLines(30));
    type("Combo12", QStringLiteral("5"));
    click("Command10");
    QTest::mouseClick(form().findChild<QLabel*>(QStringLiteral("Label6")), Qt::LeftButton);
    click("Command10");

    EXPECT_EQ(combo("Combo12").currentText(), QStringLiteral("0"));
    ASSERT_EQ(windows.printedPages, (QList<int>{2, 3}));
    EXPECT_EQ(bands(2).size(), 5);
    EXPECT_TRUE(bands(3).isEmpty());
}

} // namespace
