/*
 * Tests stamping text onto page 0 from the two text panels. Command9 shows the lines panel and
 * Command31 prints it. Command2 shows the single-line panel, Command20 stamps it horizontally and
 * Command25 vertically. Most tests fill a panel through the Stamping helpers, click a stamp
 * button, and reload the page file from disk; they then compare the ink inkIn finds with the
 * rectangle expectedInk predicts. Tests that show the window read dark ink off the screen with
 * DarkInkShown instead. Others cover the size and font combos, the line pitch, dragging a panel,
 * and a page file that can't be written.
 */
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "bookstore/booksession.h"
#include "editor/multilinepanel.h"
#include "editor/pageeditorwindow.h"
#include "editor/singlelinepanel.h"
#include "tests/editor/panelfixture.h"
#include "tests/support/fakeservices.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/pointer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/shownink.h"
#include "widgets/picturebox.h"

#include <sys/resource.h>
#include <csignal>

namespace {

// Page pixels of a page-view position in twips, as drawText places text.
QPoint pixelOf(int xTwips, int yTwips)
{
    // 15 twips make a pixel, rounded to the nearest: (70, 580) becomes (4.67, 38.67), so (5, 39).
    return QPointF(xTwips / 15.0, yTwips / 15.0).toPoint();
}

class Stamping : public PanelTest {
protected:
    // Shows the panel and fills it as a user would before pressing its stamp button.
    void lines(const QStringList& texts)
    {
        // Boxes are filled from box 0 in order, so an empty list leaves every box untouched.
        click("Command9");
        for (int i = 0; i < texts.size(); ++i)
            box(i).setText(texts[i]);
    }
    void single(const QString& text)
    {
        // The panel is shown before its text is set.
        click("Command2");
        singleLineText().setPlainText(text);
    }
    void expectInkNear(const QRect& ink, const QRect& expected, const std::string& what)
    {
        // A fatal assertion returns only from this helper, so a caller's loop goes on to its next
        // case.
        ASSERT_FALSE(ink.isEmpty()) << what;
        // The left and top may be one pixel off and the bottom two; the right edge is not checked.
        EXPECT_LE(qAbs(ink.left() - expected.left()), 1) << what << " left";
        EXPECT_LE(qAbs(ink.top() - expected.top()), 1) << what << " top";
        EXPECT_LE(qAbs(ink.bottom() - expected.bottom()), 2) << what << " bottom";
    }
};

struct OriginCase {
    const char* command;
    QPoint panel;     // twips, in the window
    QPoint origin;    // where the stamp puts the first line, page-view twips
};

// With the page at (240, 360) in the window, "横印" starts at (−250, −360 − 20 × 10) from the
// panel and "竖印" at (−230, −360 − 200). At 2010 and 2009 the other single-line stamp's x
// would round two pixels away.
TEST_F(Stamping, FirstInkOfTheSingleLineStampsStandsOneEmAboveThePanel)
{
    // Traced from the offsets above: a panel at (320, 1140) gives Command20 an origin of (320 −
    // 250, 1140 − 560) = (70, 580). Command25 gives x 320 − 230 = 90. A panel at (2010, 3000)
    // gives (1760, 2440).
    const OriginCase cases[] = {
        {"Command20", {320, 1140}, {70, 580}},
        {"Command20", {2010, 3000}, {1760, 2440}},
        {"Command25", {320, 1140}, {90, 580}},
        {"Command25", {2009, 3000}, {1779, 2440}},
    };
    const QString glyph = QStringLiteral("国");
    for (const OriginCase& c : cases) {
        const std::string what = std::string(c.command) + " at " + std::to_string(c.panel.x()) + ","
                                 + std::to_string(c.panel.y());
        // Restoring the blank page keeps each case's ink from widening the next case's bounding
        // box.
        click("Command24"); // back to the blank page
        single(glyph);
        // Move takes twips in the window.
        singleLinePanel().Move(c.panel.x(), c.panel.y());
        click(c.command);
        expectInkNear(inkIn(pageFile()), expectedInk(glyph, pixelOf(c.origin.x(), c.origin.y()), 10), what);
        click("Command21");
    }
}

struct ShownCase {
    QPoint panel; // twips, in the window
    const char* size;
};

// The first line prints where its box showed it over the page, to the pixel, at any screen
// scale (the suite runs once more at QT_SCALE_FACTOR=2).
TEST_F(Stamping, TheLinesPanelPrintsItsFirstLineWhereItsBoxShowsIt)
{
    // The window must be exposed for DarkInkShown to read what it shows.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Black ink stays black on a white page through the JPEG.
    colours.setPaletteColour(0xFFFFFF);
    // Panel positions in twips, each paired with a size chosen in Combo2.
    const ShownCase cases[] = {{{480, 360}, "11"}, {{1500, 2000}, "10"}, {{900, 1200}, "14"}};
    for (const ShownCase& c : cases) {
        const std::string what = std::to_string(c.panel.x()) + "," + std::to_string(c.panel.y()) + " at " + c.size;
        click("Command16"); // a blank white page
        lines({QStringLiteral("国")});
        choose("Combo2", QString::fromLatin1(c.size));
        linesPanel().Move(c.panel.x(), c.panel.y());
        // The box's rectangle in window pixels. The same area is read before and after printing,
        // so the printed glyph must land where the box drew it.
        const QRect boxArea(box(0).mapTo(form, QPoint(0, 0)), box(0).size());
        const QRect shown = DarkInkShown(*form, boxArea);
        ASSERT_FALSE(shown.isEmpty()) << what;

        click("Command31");
        // Printing hides the lines panel, so the second reading sees the page where the box stood.
        ASSERT_TRUE(linesPanel().isHidden()) << what;
        const QRect printed = DarkInkShown(*form, boxArea);
        ASSERT_FALSE(printed.isEmpty()) << what;
        EXPECT_LE(qAbs(printed.left() - shown.left()), 1) << what << " left";
        EXPECT_LE(qAbs(printed.top() - shown.top()), 1) << what << " top";
        EXPECT_LE(qAbs(printed.right() - shown.right()), 1) << what << " right";
        EXPECT_LE(qAbs(printed.bottom() - shown.bottom()), 1) << what << " bottom";
    }
}

// The single-line stamps print just above the panel that stays open: across from its left
// edge, the line's top one em above it.
TEST_F(Stamping, TheSingleLinePanelPrintsJustAboveItself)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    colours.setPaletteColour(0xFFFFFF);
    click("Command16"); // a white page, where black ink stays black through the JPEG
    const QString glyph = QStringLiteral("国");
    single(glyph);
    singleLinePanel().Move(900, 2400);
    // The panel's top-left corner in window pixels.
    const QPoint panel = singleLinePanel().mapTo(form, QPoint(0, 0));
    click("Command20");
    // Reads a 40 × 30 pixel area that starts 4 pixels left of the panel and 30 above it.
    const QRect printed = DarkInkShown(*form, QRect(panel - QPoint(4, 30), QSize(40, 30)));
    // 10 points: an em of 200 twips, 13 pixels and a third.
    const QRect expected = expectedInk(glyph, pixelOf(panel.x() * 15 - 10, panel.y() * 15 - 200), 10);
    EXPECT_LE(qAbs(printed.left() - expected.left()), 1);
    EXPECT_LE(qAbs(printed.top() - expected.top()), 1);
    EXPECT_LE(qAbs(printed.bottom() - expected.bottom()), 1) << "nothing of it under the panel";
}

TEST_F(Stamping, VerticalPutsTheSecondLetterOneLineBelowTheFirst)
{
    // Stamped vertically, each letter takes its own line.
    single(QStringLiteral("HH"));
    click("Command25");
    const QImage page = pageFile();
    const QRect both = inkIn(page);
    ASSERT_FALSE(both.isEmpty());
    // The letters are apart by a line, less their height: split the ink at the gap.
    const QRect first = inkIn(page, QRect(0, 0, page.width(), both.top() + lineHeight(10) - 1));
    const QRect second = inkIn(page, QRect(0, first.bottom() + 1, page.width(), page.height()));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NEAR(second.left(), first.left(), 1);
    EXPECT_NEAR(second.top() - first.top(), lineHeight(10), 1);
}

TEST_F(Stamping, VerticalGivesALineBreakALineOfItsOwn)
{
    // The line break takes a line of its own, so the second H lands two lines below the first.
    single(QStringLiteral("H\nH"));
    click("Command25");
    const QImage page = pageFile();
    const QRect first = inkIn(page, QRect(0, 0, page.width(), inkIn(page).top() + lineHeight(10) - 1));
    const QRect second = inkIn(page, QRect(0, first.bottom() + 1, page.width(), page.height()));
    EXPECT_NEAR(second.top() - first.top(), 2 * lineHeight(10), 1);
}

TEST_F(Stamping, ElevenEmptyBoxesRewriteThePageUnchangedAndLeaveTheViewAtEightPoints)
{
    const QString path = book.pagePath(0);
    const QImage before = pageFile();
    // The file time is set back a day, so the later check can tell the file was rewritten even
    // within the same second.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Shows the panel without typing into any box.
    lines({});
    click("Command31");

    EXPECT_GT(QFileInfo(path).lastModified(), old) << "the page file is written";
    const QImage after = pageFile();
    int worst = 0;
    // The largest difference in any channel over the whole page must stay within 8.
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QColor a = before.pixelColor(x, y), b = after.pixelColor(x, y);
            worst = std::max({worst, qAbs(a.red() - b.red()), qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())});
        }
    }
    EXPECT_LE(worst, 8) << "only JPEG re-encoding";
    EXPECT_TRUE(linesPanel().isHidden());
    // After printing, the page view's surface is left at 8 points.
    EXPECT_EQ(pageView().surface().fontPointSize(), 8);
    EXPECT_TRUE(fakeMessages().shown.isEmpty());
}

TEST_F(Stamping, LinesFollowEachOtherAtTheFontLinePlusAnEightPointGap)
{
    // The third box is left empty on purpose.
    lines({QStringLiteral("H"), QStringLiteral("H"), QString(), QStringLiteral("H")});
    click("Command31");
    const QImage page = pageFile();
    const int pitch = lineHeight(10) + lineHeight(8);
    const QRect first = inkIn(page, QRect(0, 0, page.width(), inkIn(page).top() + pitch - 1));
    // Each search window starts one pixel before the line's expected top and is one pitch tall.
    const QRect second = inkIn(page, QRect(0, first.top() + pitch - 1, page.width(), pitch));
    const QRect fourth = inkIn(page, QRect(0, first.top() + 3 * pitch - 1, page.width(), pitch));
    EXPECT_NEAR(second.top() - first.top(), pitch, 1);
    EXPECT_NEAR(fourth.top() - first.top(), 3 * pitch, 1) << "an empty box takes its line and gap too";
    EXPECT_NEAR(fourth.left(), first.left(), 1);
}

TEST_F(Stamping, DraggingFrame1MovesTheStamp)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QString glyph = QStringLiteral("国");
    lines({glyph});
    click("Command31");
    const QRect undragged = inkIn(pageFile());

    click("Command24");
    click("Command9");
    ASSERT_FALSE(linesPanel().isHidden());
    Pointer pointer(form);
    // The press is inside the panel; the drag's total travel is (13 + 7, 0 + 9) = (20, 9) pixels.
    pointer.press(linesPanel().mapTo(form, QPoint(4, 297)));
    pointer.moveBy(QPoint(13, 0));
    pointer.moveBy(QPoint(7, 9));
    pointer.release();
    click("Command31");

    const QRect dragged = inkIn(pageFile());
    // The stamp moves by the same 20 × 9 pixels as the panel.
    EXPECT_NEAR(dragged.left() - undragged.left(), 20, 1);
    EXPECT_NEAR(dragged.top() - undragged.top(), 9, 1);
}

TEST_F(Stamping, SizeChosenInCombo2SetsBoxesStampsAndLaterImports)
{
    // 12 points at 96 dots an inch is 16 pixels.
    choose("Combo2", QStringLiteral("12"));
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(box(i).font().pixelSize(), 16) << i << ": 12 points at 96 dots an inch, as printed";

    single(QStringLiteral("HH"));
    click("Command25");
    const QImage page = pageFile();
    const QRect first = inkIn(page, QRect(0, 0, page.width(), inkIn(page).top() + lineHeight(12) - 1));
    const QRect second = inkIn(page, QRect(0, first.bottom() + 1, page.width(), page.height()));
    EXPECT_NEAR(second.top() - first.top(), lineHeight(12), 1) << "stamped at 12 points";
    // At 12 points one em is 240 twips, so the first line's top is (320 − 230, 1140 − 360 − 240) =
    // (90, 540).
    expectInkNear(first, expectedInk(QStringLiteral("H"), pixelOf(320 - 230, 1140 - 360 - 240), 12), "H at 12");

    // In GBK each of these characters takes two bytes. The wrapped box holds four one-byte spaces
    // and four characters, 4 + 8 = 12 bytes, and the six characters left also make 12.
    importText(QStringLiteral("甲\r\n一二三四五六七八九十"));
    EXPECT_EQ(box(1).text(), QStringLiteral("    一二三四")) << "wrapped at 12 bytes";
    EXPECT_EQ(box(2).text(), QStringLiteral("五六七八九十"));
}

TEST_F(Stamping, SizeChosenInCombo4SetsText7AndTheLinesStamp)
{
    // Combo2 is set to 12 first, so the 14-point pitch below shows that the lines stamp uses the
    // later Combo4 choice.
    choose("Combo2", QStringLiteral("12"));
    choose("Combo4", QStringLiteral("14"));
    EXPECT_EQ(singleLineText().font().pointSize(), 14);
    choose("Combo5", QStringLiteral("WenQuanYi Zen Hei"));
    EXPECT_EQ(singleLineText().font().family(), QStringLiteral("WenQuanYi Zen Hei"));

    lines({QStringLiteral("H"), QStringLiteral("H")});
    click("Command31");
    const QImage page = pageFile();
    const int pitch = lineHeight(14) + lineHeight(8);
    const QRect first = inkIn(page, QRect(0, 0, page.width(), inkIn(page).top() + pitch - 1));
    const QRect second = inkIn(page, QRect(0, first.top() + pitch - 1, page.width(), page.height()));
    EXPECT_NEAR(second.top() - first.top(), pitch, 1);
    // The glyph's ink height must match an H set at 14 points.
    EXPECT_NEAR(first.height(), expectedInk(QStringLiteral("H"), QPoint(), 14).height(), 1) << "H at 14";
}

TEST_F(Stamping, APageThatCannotBeWrittenStaysAsItWas)
{
    const QByteArray page = fileBytes(book.pagePath(0));
    lines({QStringLiteral("国")});
    single(QStringLiteral("国"));
    {
        // While full is alive, the page file is expected to be unwritable; all three stamp
        // attempts happen inside this block.
        FileSizeLimit full(100);
        click("Command31");
        click("Command20");
        click("Command25");
    }
    // The file's bytes are unchanged after all three attempts.
    EXPECT_EQ(fileBytes(book.pagePath(0)), page);
    ASSERT_EQ(fakeMessages().shown.size(), 2) << "印字 and 横印 tell, 竖印 is silent";
    for (const QString& message : fakeMessages().shown)
        EXPECT_TRUE(message.contains(book.pagePath(0))) << message.toStdString();
    EXPECT_FALSE(linesPanel().isHidden()) << "the lines stay for another try";
    // The view must show no ink, since it shows the page file and not the failed stamp.
    EXPECT_TRUE(inkIn(pageView().surface().image()).isEmpty()) << "the view shows the page file";
}

} // namespace
