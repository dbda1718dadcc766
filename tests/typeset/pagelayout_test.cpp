/*
 * Measures the ink that the typesetter leaves on page images to check where lines go. It covers
 * line spacing, blank lines above, the indent from leading spaces, the text colour, and resizing a
 * page before printing on it. printFour remakes the pages and clears the typesetter first, so
 * every measurement starts from an untouched page 2.
 */
#include "tests/typeset/typesetterfixture.h"

#include "bookstore/booksession.h"
#include "platform/imagefiles.h"
#include "platform/pagesize.h"

namespace {

// Prints four lines from the start of the text onto a fresh page 2 and returns its ink.
class PageLayoutTest : public TypesetterTest {
protected:
    // linesPerPage is forced to 4, so the block is exactly four lines and gives four bands.
    QList<InkBand> printFour(TypesetSettings settings, const QString& text = numberedLines(4))
    {
        makePages(10);
        typesetter.clear();
        book.setCurrentPage(1);
        settings.linesPerPage = 4;
        EXPECT_TRUE(typesetter.printToNextPage(text, settings).ok());
        const QList<InkBand> found = bands(2);
        EXPECT_EQ(found.size(), 4);
        return found;
    }

    static double pitch(const QList<InkBand>& found)
    {
        // The pitch is the mean distance between band tops; with fewer than two bands it is 0.
        return found.size() < 2 ? 0 : double(found.last().top - found.first().top) / (found.size() - 1);
    }

    static TypesetSettings withSpacing(double factor)
    {
        TypesetSettings settings;
        settings.lineSpacing = factor;
        return settings;
    }
};

TEST_F(PageLayoutTest, EachLineIsFollowedByAGapLineOfTheReducedSize)
{
    // Factor 0 gives the plain line pitch. Factor 1 adds a gap line of full size, doubling the
    // pitch, and 0.5 must land clearly between.
    const double line = pitch(printFour(withSpacing(0)));
    ASSERT_GT(line, 10);
    EXPECT_EQ(pitch(printFour(withSpacing(1e-50))), line) << "a gap too small for a size is no gap";
    EXPECT_NEAR(pitch(printFour(withSpacing(1))), 2 * line, 1);
    const double half = pitch(printFour(withSpacing(0.5)));
    EXPECT_GT(half, line + 3);
    EXPECT_LT(half, 2 * line - 3);
}

TEST_F(PageLayoutTest, BlankLinesAboveAndLeadingSpacesPlaceTheBlock)
{
    TypesetSettings settings = withSpacing(0);
    const double line = pitch(printFour(settings));
    QList<int> tops;
    for (const int above : {0, 3}) {
        settings.linesAbove = above;
        tops.append(printFour(settings).first().top);
    }
    EXPECT_NEAR(tops[1] - tops[0], 3 * line, 1);
    EXPECT_GT(tops[0], line / 2) << "one line of the font above the text even with none asked for";

    QList<int> lefts;
    // Steps of 7 spaces; equal steps in the left edge show the indent grows evenly with the count.
    for (const int spaces : {0, 7, 14}) {
        settings.leadingSpaces = spaces;
        lefts.append(printFour(settings).first().left);
    }
    EXPECT_GT(lefts[1] - lefts[0], 14);
    EXPECT_NEAR(lefts[2] - lefts[1], lefts[1] - lefts[0], 1);
}

TEST_F(PageLayoutTest, TextTakesTheTextColourAndTheCanvasGoesBackToBlack)
{
    TypesetSettings settings;
    settings.fontSize = 20;
    settings.textColour = 0x0000FF; // red
    const QList<InkBand> found = printFour(settings, QStringLiteral("■■■\r\n■\r\n■\r\n■"));
    ASSERT_FALSE(found.isEmpty());
    // Eight pixels into the first band at mid-height falls inside the first ■ glyph.
    const QRgb ink = page(2).pixel(found[0].left + 8, (found[0].top + found[0].bottom) / 2);
    EXPECT_GT(qRed(ink), 180);
    EXPECT_LT(qGreen(ink), 80);
    EXPECT_LT(qBlue(ink), 80);
    // After printing, the canvas pen is back to black, so the text colour does not carry over to
    // later drawing.
    EXPECT_EQ(canvas.penColour(), QColor(Qt::black));
}

TEST_F(TypesetterTest, PrintingOnTheCurrentPageFirstBringsItToThePageSize)
{
    // The page starts smaller than the page size and all red. After printing, red must show near
    // all four corners and in the middle, so the old content was stretched to the full size.
    QImage small(100, 80, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(SaveJpeg(small, book.pagePath(1), kPageJpegQuality).ok());
    TypesetSettings settings;
    settings.linesPerPage = 1;
    ASSERT_TRUE(typesetter.printToCurrentPage(numberedLines(3), settings).ok());

    const QImage printed = page(1);
    ASSERT_EQ(printed.size(), QSize(kPageWidth, kPageHeight));
    for (const QPoint at : {QPoint(2, 2), QPoint(262, 2), QPoint(130, 200), QPoint(2, 340), QPoint(262, 340)}) {
        const QColor colour(printed.pixel(at));
        EXPECT_GT(colour.red(), 200) << at.x() << "," << at.y();
        EXPECT_LT(colour.green(), 60) << at.x() << "," << at.y();
    }
}

} // namespace
