/*
 * Tests Command23, which sets the page count from Combo7's text once its question is answered
 * through the fake message service. In the parameterised cases a book grows from 3 to 7, shrinks
 * from 9 to 1, or takes " 0 " to 0. Every page up to the new count becomes a blank page of the
 * palette colour, and its W file matches it byte for byte. The page list is rebuilt and the editor
 * returns to page 0. A second test feeds bad counts and checks that nothing changes.
 */
#include <QComboBox>
#include <QFileInfo>
#include <QImage>

#include "colour/colourchoice.h"
#include "bookstore/booksession.h"
#include "editor/pageeditorwindow.h"
#include "platform/colourvalue.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/fakeservices.h"

namespace {

// The one message a finished resize shows; the bad-count test checks that it never appears.
const QString kDone = QStringLiteral("已经把内页换成统一颜色的页！");

// Gives an invalid QColor when the file cannot be loaded, so a missing page never reads as a
// colour.
QColor centreOf(const QString& pagePath)
{
    const QImage page(pagePath);
    return page.isNull() ? QColor() : page.pixelColor(page.width() / 2, page.height() / 2);
}

// from is the last page of the opened book, count the text typed into Combo7, and to the last page
// expected afterwards.
struct Resize {
    int from;
    const char* count;
    int to;
};

class PageCount : public EditorTest, public ::testing::WithParamInterface<Resize> {};

TEST_P(PageCount, MakesEveryPageABlankPageOfThePaletteColour)
{
    const Resize resize = GetParam();
    openBook(resize.from);
    // Starting from page 1 shows that the command brings the editor back to page 0.
    click("Command7");
    ASSERT_EQ(book.currentPage(), 1);
    const qint32 palette = 0x40A020;
    colours.setPaletteColour(palette);
    combo("Combo7").setEditText(QString::fromLatin1(resize.count));
    // The queued answer lets the command go on past its question.
    fakeMessages().answers << QStringLiteral("继续");
    click("Command23");

    EXPECT_EQ(book.lastPage(), resize.to);
    for (int page = 0; page <= resize.to; ++page) {
        const QString file = workFile(QStringLiteral("ye%1.jpg").arg(page));
        EXPECT_TRUE(sameColour(centreOf(file), ColourValueToQColor(palette))) << page;
        EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye%1W.jpg").arg(page))), fileBytes(file)) << page;
    }
    // Pages beyond the new count stay in the folder, unused.
    for (int page = resize.to + 1; page <= resize.from; ++page)
        EXPECT_TRUE(sameColour(centreOf(workFile(QStringLiteral("ye%1.jpg").arg(page))), pageColour(page))) << page;

    QStringList list;
    for (int i = 0; i < combo("Combo3").count(); ++i)
        list << combo("Combo3").itemText(i);
    QStringList expected;
    for (int page = 0; page <= resize.to; ++page)
        expected << QString::number(page);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(combo("Combo3").currentText(), "0");
    EXPECT_EQ(book.currentPage(), 0);
    EXPECT_TRUE(sameColour(shownColour(), ColourValueToQColor(palette)));
    EXPECT_EQ(fakeMessages().shown, QStringList{kDone});
}

INSTANTIATE_TEST_SUITE_P(Counts, PageCount,
                         ::testing::Values(Resize{3, "7", 7}, Resize{9, "1", 1}, Resize{2, " 0 ", 0}));

TEST_F(EditorTest, PageCountThatIsNoWholeNumberUpToTheLimitDoesNothing)
{
    openBook(2);
    const QByteArray page1 = fileBytes(workFile(QStringLiteral("ye1.jpg")));
    // The inputs are empty, letters, a negative number, too large, fractional, trailing text and
    // overflowing. Each must show exactly one message other than kDone and leave the page count,
    // list and page 1's file as they were.
    for (const char* text : {"", "abc", "-1", "32768", "2.5", "7页", "99999999999"}) {
        // Cleared each round, so the size check counts only this attempt's message.
        fakeMessages().shown.clear();
        combo("Combo7").setEditText(QString::fromUtf8(text));
        click("Command23");

        EXPECT_EQ(fakeMessages().shown.size(), 1) << text;
        EXPECT_FALSE(fakeMessages().shown.contains(kDone)) << text;
        EXPECT_EQ(book.lastPage(), 2) << text;
        EXPECT_EQ(combo("Combo3").count(), 3) << text;
        EXPECT_EQ(fileBytes(workFile(QStringLiteral("ye1.jpg"))), page1) << text;
    }
}

} // namespace
