/*
 * Drives a Typesetter on the fixture's ten-page book and checks what each print command leaves
 * behind: the pages it reports, the ink bands scanned from the saved page pictures, the page
 * layers it writes, the stream state and the page it ends on. Most texts come from numberedLines,
 * so line n is n letters wide and the order of lines can be read from how far each band reaches
 * right. The default settings are expected to fit 13 lines on a page, which is where the counts
 * 13, 26 and 4 come from. Calls within a test depend on their order, because the stream stays open
 * between presses until clear.
 */
#include "tests/typeset/typesetterfixture.h"

#include "bookstore/booksession.h"
#include "bookstore/pagelayers.h"

#include <vector>

namespace {

using State = Typesetter::StreamState;

// Collects each band's right edge, top to bottom, so the lines on a page can be compared by width.
QList<int> rightEdges(const QList<InkBand>& found)
{
    QList<int> edges;
    for (const InkBand& band : found)
        edges.append(band.right);
    return edges;
}

// True when each value is larger than the one before; empty and one-element lists pass.
bool strictlyIncreasing(const QList<int>& values)
{
    for (qsizetype i = 1; i < values.size(); ++i)
        if (values[i] <= values[i - 1])
            return false;
    return true;
}

// 75 lines "H", pages 2 … 7 at 13 lines a page; the lines numbered in tooLong are far too
// long for a page, and line 2 ends in spaces enough to reach past the page if they counted.
QString textWithLongLines(const QList<int>& tooLong)
{
    QStringList lines(75, QStringLiteral("H"));
    lines[1] = QStringLiteral("H") + QString(300, QLatin1Char(' '));
    // Line numbers are 1-based, hence n - 1.
    for (int n : tooLong)
        lines[n - 1] = QString(80, QLatin1Char('H'));
    return lines.join(QStringLiteral("\r\n"));
}

TEST_F(TypesetterTest, NextPagePressesLayTheTextOverTheFollowingPages)
{
    const QString text = numberedLines(30);
    QList<State> states;
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(typesetter.printToNextPage(text, TypesetSettings()).ok());
        states.append(typesetter.streamState());
    }
    EXPECT_EQ(states, (QList<State>{State::Open, State::Open, State::Finished}))
        << "the third press finds the end while filling its page";
    EXPECT_EQ(shown, (QList<int>{2, 3, 4}));
    EXPECT_EQ(book.currentPage(), 4);

    EXPECT_EQ(bands(2).size(), 13);
    EXPECT_EQ(bands(3).size(), 13);
    EXPECT_EQ(bands(4).size(), 4);
    // Line n is n letters long, so lines 1 … 30 in order reach ever further right.
    EXPECT_TRUE(strictlyIncreasing(rightEdges(bands(2)) + rightEdges(bands(3)) + rightEdges(bands(4))));
    EXPECT_TRUE(bands(1).isEmpty());
    EXPECT_TRUE(bands(5).isEmpty());

    // A fourth press on the finished stream must report no page and leave page 5 byte for byte as
    // it was.
    const QByteArray page5 = pageBytes(5);
    EXPECT_TRUE(typesetter.printToNextPage(text, TypesetSettings()).ok());
    EXPECT_EQ(shown, (QList<int>{2, 3, 4})) << "a finished text prints nothing";
    EXPECT_EQ(book.currentPage(), 4);
    EXPECT_EQ(pageBytes(5), page5);
}

TEST_F(TypesetterTest, ATextThatFillsItsLastPageFinishesOnANextPageWithoutText)
{
    const QString text = numberedLines(26);
    typesetter.printToNextPage(text, TypesetSettings());
    typesetter.printToNextPage(text, TypesetSettings());
    EXPECT_EQ(typesetter.streamState(), State::Open) << "the end is not noticed before a read finds it";

    ASSERT_TRUE(typesetter.printToNextPage(text, TypesetSettings()).ok());
    EXPECT_EQ(typesetter.streamState(), State::Finished);
    EXPECT_EQ(shown, (QList<int>{2, 3, 4}));
    EXPECT_EQ(book.currentPage(), 4);
    EXPECT_TRUE(bands(4).isEmpty());
}

TEST_F(TypesetterTest, AFinalLineEndIsOneMoreEmptyLine)
{
    // 12 lines leave the 13th slot to the empty line after the final line end, so the end
    // is found only by the next page.
    const struct {
        QString text;
        State after;
    } cases[] = {{numberedLines(12), State::Finished},
                 {numberedLines(12) + QStringLiteral("\r\n"), State::Open}};
    for (const auto& c : cases) {
        // clear and going back to page 1 make each case start a new stream that prints on page 2.
        typesetter.clear();
        book.setCurrentPage(1);
        typesetter.printToNextPage(c.text, TypesetSettings());
        EXPECT_EQ(typesetter.streamState(), c.after) << c.text.size();
        // The empty last line in the second case leaves no ink, so both cases show 12 bands.
        EXPECT_EQ(bands(2).size(), 12);
    }
}

TEST_F(TypesetterTest, PrintingOnTheCurrentPageTwicePrintsTheNextBlockOverTheFirst)
{
    const QString text = numberedLines(30);
    ASSERT_TRUE(typesetter.printToCurrentPage(text, TypesetSettings()).ok());
    const QList<InkBand> first = bands(1);
    ASSERT_TRUE(typesetter.printToCurrentPage(text, TypesetSettings()).ok());
    const QList<InkBand> second = bands(1);

    EXPECT_EQ(shown, (QList<int>{1, 1}));
    EXPECT_EQ(book.currentPage(), 1);
    EXPECT_EQ(typesetter.pageLines().first(), QString(14, QLatin1Char('I')));
    ASSERT_EQ(first.size(), 13);
    ASSERT_EQ(second.size(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(second[i].top, first[i].top) << "line " << i;
        EXPECT_GT(second[i].right, first[i].right) << "lines 14 … 26 are longer than 1 … 13";
    }
    EXPECT_TRUE(bands(2).isEmpty());
}

// Each page keeps the lines printed on it, in order, each box over its line's ink; printing on
// the current page again adds the next block's lines after those already there.
TEST_F(TypesetterTest, EachPageKeepsItsLinesWhereTheirInkIs)
{
    const QString text = numberedLines(30);
    ASSERT_TRUE(typesetter.printToCurrentPage(text, TypesetSettings()).ok());
    ASSERT_TRUE(typesetter.printNextPage(text, TypesetSettings()).ok());
    ASSERT_TRUE(typesetter.printToCurrentPage(text, TypesetSettings()).ok());

    TextLayer one, two;
    ASSERT_TRUE(ReadPageLayer(book.layerPath(1), one));
    ASSERT_TRUE(ReadPageLayer(book.layerPath(2), two));
    ASSERT_EQ(one.size(), 13);
    ASSERT_EQ(two.size(), 13 + 4) << "lines 14 … 26, then 27 … 30 printed over them";
    const QList<InkBand> ink = bands(1);
    ASSERT_EQ(ink.size(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(one[i].text, QString(i + 1, QLatin1Char('I'))) << "line " << i;
        // Each box must enclose its band's rows and meet its left edge within 2 pixels; its right
        // edge may fall short of the ink by up to 2.
        EXPECT_LE(one[i].box.top(), ink[i].top) << "line " << i;
        EXPECT_GE(one[i].box.bottom(), ink[i].bottom) << "line " << i;
        EXPECT_LE(qAbs(one[i].box.left() - ink[i].left), 2) << "line " << i;
        EXPECT_GE(one[i].box.right() + 2, ink[i].right) << "line " << i;
    }
    EXPECT_EQ(two[0].text, QString(14, QLatin1Char('I')));
    EXPECT_EQ(two[13].text, QString(27, QLatin1Char('I')));
}

// Page 10 is the last page. Both commands, from page 10 or from page 12, end the stream without
// printing and leave the current page at 10; pageBytes(10) shows the last page was not rewritten.
TEST_F(TypesetterTest, PastTheLastPageTheTextIsFinishedWithoutPrinting)
{
    const QByteArray lastPage = pageBytes(10);
    const struct {
        const char* command;
        int currentPage;
        Status (Typesetter::*print)(const QString&, const TypesetSettings&);
    } cases[] = {{"next page from the last page", 10, &Typesetter::printToNextPage},
                 {"current page beyond the last page", 12, &Typesetter::printToCurrentPage}};
    for (const auto& c : cases) {
        typesetter.clear();
        book.setCurrentPage(c.currentPage);
        EXPECT_TRUE((typesetter.*c.print)(numberedLines(30), TypesetSettings()).ok()) << c.command;
        EXPECT_EQ(typesetter.streamState(), State::Finished) << c.command;
        EXPECT_EQ(book.currentPage(), 10) << c.command;
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(pageBytes(10), lastPage);
}

TEST_F(TypesetterTest, NoLinesPerPageAdvancesWithoutTakingALine)
{
    TypesetSettings settings;
    settings.linesPerPage = 0;
    ASSERT_TRUE(typesetter.printToNextPage(numberedLines(30), settings).ok());
    EXPECT_EQ(shown, QList<int>{2});
    EXPECT_TRUE(bands(2).isEmpty());
    EXPECT_EQ(typesetter.streamState(), State::Open);

    settings.linesPerPage = 13;
    ASSERT_TRUE(typesetter.printToNextPage(numberedLines(30), settings).ok());
    EXPECT_EQ(typesetter.pageLines().first(), QStringLiteral("I"));
    EXPECT_EQ(bands(3).size(), 13);
}

TEST_F(TypesetterTest, ASizeChangeCountsFromTheNextPageOn)
{
    TypesetSettings settings;
    settings.linesPerPage = 4;
    typesetter.printToNextPage(numberedLines(30), settings);
    const QList<InkBand> page2 = bands(2);
    settings.fontSize = 20;
    typesetter.printToNextPage(numberedLines(30), settings);

    // Four bands have three gaps between their tops, so the first-to-last distance over 3 is the
    // line pitch; at font size 20 the test expects about twice the pitch of the default size.
    const auto pitch = [](const QList<InkBand>& found) { return (found.last().top - found.first().top) / 3.0; };
    ASSERT_EQ(page2.size(), 4);
    ASSERT_EQ(bands(3).size(), 4);
    EXPECT_NEAR(pitch(bands(3)) / pitch(page2), 2.0, 0.15);
    // Page 2 is scanned again after the second press to show it was not redrawn at the new size.
    EXPECT_EQ(rightEdges(bands(2)), rightEdges(page2)) << "the page printed before stays as it was";
}

TEST_F(TypesetterTest, EditsAfterTheFirstPrintWaitUntilClear)
{
    const QString edited = QStringLiteral("HHH\r\nHH\r\nH");
    typesetter.printToNextPage(numberedLines(30), TypesetSettings());
    typesetter.printToNextPage(edited, TypesetSettings());
    EXPECT_EQ(typesetter.pageLines().first(), QString(14, QLatin1Char('I')));
    EXPECT_EQ(bands(3).size(), 13);

    typesetter.clear();
    EXPECT_EQ(typesetter.streamState(), State::NotOpen);
    typesetter.printToNextPage(edited, TypesetSettings());
    EXPECT_EQ(typesetter.pageLines().mid(0, 3), (QStringList{QStringLiteral("HHH"), QStringLiteral("HH"), QStringLiteral("H")}));
    EXPECT_EQ(bands(4).size(), 3);
    EXPECT_EQ(typesetter.streamState(), State::Finished);
}

TEST_F(TypesetterTest, AnEmptyTextPrintsNothing)
{
    // A text of only spaces counts as no text: all three commands succeed, open no stream, move no
    // page and report nothing.
    const QString blank = QStringLiteral("   ");
    EXPECT_TRUE(typesetter.printToNextPage(blank, TypesetSettings()).ok());
    EXPECT_TRUE(typesetter.printToCurrentPage(blank, TypesetSettings()).ok());
    EXPECT_TRUE(typesetter.autoPrint(blank, TypesetSettings()).ok());
    EXPECT_EQ(typesetter.streamState(), State::NotOpen);
    EXPECT_EQ(book.currentPage(), 1);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(bands(1).isEmpty());
    EXPECT_TRUE(bands(2).isEmpty());
}

TEST_F(TypesetterTest, APageWithMoreLinesThanTheBufferSlotsGetsThemAll)
{
    // Every second line of the first 40 is a black square, small enough for all to fit.
    QStringList lines;
    for (int n = 1; n <= 45; ++n)
        lines.append(n > 40 ? QString::number(n) : n % 2 == 0 ? QStringLiteral("■") : QString());
    const QString text = lines.join(QStringLiteral("\r\n"));
    TypesetSettings settings;
    settings.fontSize = 4;
    settings.lineSpacing = 0;
    settings.linesAbove = 0;
    settings.linesPerPage = 40;
    ASSERT_TRUE(typesetter.printToNextPage(text, settings).ok());
    EXPECT_EQ(bands(2).size(), 20);
    typesetter.printToNextPage(text, settings);
    EXPECT_EQ(typesetter.pageLines().first(), QStringLiteral("41")) << "no line is dropped";
}

TEST_F(TypesetterTest, EachPrintCommandNamesItsPagesWithALineTooLong)
{
    const QString text = textWithLongLines({14, 40, 66});
    ASSERT_TRUE(typesetter.autoPrint(text, TypesetSettings()).ok());
    EXPECT_EQ(shown, (QList<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(typesetter.pagesRunOver(), (QList<int>{3, 5, 7}));

    typesetter.clear();
    book.setCurrentPage(1);
    // std::vector: Qt compares two empty int lists with memcmp on a null pointer, which UBSan rejects.
    std::vector<std::vector<int>> perPress;
    for (int press = 0; press < 3; ++press) {
        typesetter.printToNextPage(text, TypesetSettings());
        const QList<int> over = typesetter.pagesRunOver();
        perPress.emplace_back(over.begin(), over.end());
    }
    // Each press reports only the page it printed itself: the second press prints page 3.
    EXPECT_EQ(perPress, (std::vector<std::vector<int>>{{}, {3}, {}}));

    typesetter.clear();
    ASSERT_TRUE(typesetter.printToCurrentPage(textWithLongLines({1}), TypesetSettings()).ok());
    EXPECT_EQ(typesetter.pagesRunOver(), QList<int>{4});
}

TEST_F(TypesetterTest, TheTextIsUsedUpOnlyWhenItRanOut)
{
    // With 20 lines the first press leaves 7; the second prints them on page 3 and reads the end,
    // which marks the text used up until clear resets it.
    typesetter.printToNextPage(numberedLines(20), TypesetSettings());
    EXPECT_FALSE(typesetter.textUsedUp()) << "open";
    typesetter.printToNextPage(numberedLines(20), TypesetSettings());
    EXPECT_TRUE(typesetter.textUsedUp());
    typesetter.clear();
    EXPECT_FALSE(typesetter.textUsedUp());

    // From the last page the next-page command finishes the stream without reading the text, so
    // the text is not used up.
    book.setCurrentPage(10);
    typesetter.printToNextPage(numberedLines(20), TypesetSettings());
    EXPECT_EQ(typesetter.streamState(), State::Finished);
    EXPECT_FALSE(typesetter.textUsedUp()) << "the last page stopped it";
}

TEST_F(TypesetterTest, TheFirstLineKeepsItsIndent)
{
    // The first two lines share a four-space indent and land at the same left edge; the unindented
    // third starts more than 5 pixels further left.
    ASSERT_TRUE(typesetter.printToNextPage(QStringLiteral("    H\r\n    H\r\nH"), TypesetSettings()).ok());
    const QList<InkBand> lines = bands(2);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].left, lines[1].left);
    EXPECT_GT(lines[0].left, lines[2].left + 5);
}

} // namespace
