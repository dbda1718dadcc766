/*
 * Tests BookText, which holds the printed lines of each page and finds the lines containing every
 * typed word. SearchWords turns typed text into words. find returns TextHit page and line pairs,
 * ordered by page and then by print order. line and layer give a hit's text and box back as
 * stored, and pagesWithoutWords counts pages up to the last page that have no lines.
 * BookText::read fills the text from a BookFile's text layers. So the last test writes layers
 * between beginPageChanges and commitPageChanges and reopens the file before reading.
 */
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/textsearch.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

using namespace Qt::StringLiterals;

namespace {

// Every sample line has the same x, width and height and differs only by top, so box checks tell
// lines apart by top alone.
PrintedLine line(const QString& text, int top)
{
    PrintedLine printed;
    printed.text = text;
    printed.box = QRect(10, top, 200, 16);
    return printed;
}

// Words on pages 1, 3 and 5 of pages 0 … 6.
BookText sampleText()
{
    BookText text;
    // setLastPage(6) makes pages 0 to 6 count, so pagesWithoutWords finds 4 empty pages although
    // only 3 pages get lines.
    text.setLastPage(6);
    // The third line holds a newline, which the find cases use to show that the rows of one line
    // are separate words.
    text.addPage(1, {line(u"Hello World"_s, 20), line(u"ＨＥＬＬＯ again"_s, 40), line(u"first\nsecond"_s, 60),
                     line(u"after"_s, 100)});
    text.addPage(3, {line(u"hello there"_s, 20), line(u"ｐａｇｅ １２３"_s, 40)});
    text.addPage(5, {line(u"你好 世界"_s, 20), line(u"世界和平"_s, 40)});
    return text;
}

struct FindCase {
    QString typed;
    QList<TextHit> hits;
};

TEST(BookText, FindsTheLinesHoldingEveryWordTypedInPageAndPrintOrder)
{
    const BookText text = sampleText();
    const FindCase cases[] = {
        // Latin letters in any case, full-width as half-width, both ways.
        {u"hello"_s, {{1, 0}, {1, 1}, {3, 0}}},
        {u"HeLLo"_s, {{1, 0}, {1, 1}, {3, 0}}},
        {u"ＨＥＬＬＯ"_s, {{1, 0}, {1, 1}, {3, 0}}},
        {u"page 123"_s, {{3, 1}}},
        {u"Page　１２３"_s, {{3, 1}}},
        // Every word, anywhere in the line and in any order.
        {u"world hello"_s, {{1, 0}}},
        {u"  HELLO   world "_s, {{1, 0}}},
        {u"hello nowhere"_s, {}},
        {u"世界"_s, {{5, 0}, {5, 1}}},
        {u"和平 世界"_s, {{5, 1}}},
        {u"ell"_s, {{1, 0}, {1, 1}, {3, 0}}},
        // A line printed in two rows is one line: its rows are words apart, not one word.
        {u"first second"_s, {{1, 2}}},
        {u"second"_s, {{1, 2}}},
        {u"firstsecond"_s, {}},
        {u"after"_s, {{1, 3}}},
        {u""_s, {}},
        {u"   "_s, {}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(text.find(SearchWords(c.typed)), c.hits);
    }
}

TEST(BookText, GivesTheLineFoundAndThePagesLayers)
{
    const BookText text = sampleText();
    EXPECT_EQ(text.line({3, 1}).text, u"ｐａｇｅ １２３"_s) << "as printed, not folded";
    EXPECT_EQ(text.line({3, 1}).box, QRect(10, 40, 200, 16));
    EXPECT_EQ(text.line({1, 2}).text, u"first\nsecond"_s);
    EXPECT_EQ(text.layer(5).size(), 2);
    EXPECT_TRUE(text.layer(2).isEmpty());
    EXPECT_EQ(text.pagesWithoutWords(), 4) << "pages 0, 2, 4 and 6";
    // A BookText that was never given a last page counts no empty pages.
    EXPECT_EQ(BookText().pagesWithoutWords(), 0);
}

TEST(BookText, ReadsTheLayersOfABooksPagesUpToItsLastPage)
{
    TempFolder temp;
    const QString path = temp.file(u"book.gc"_s);
    {
        std::unique_ptr<BookFile> book = makeBook(path, 5);
        ASSERT_TRUE(book->beginPageChanges().ok());
        ASSERT_TRUE(book->replaceTextLayer(2, TextLayerToJson({line(u"Ｆｏｏ bar"_s, 30)})).ok());
        ASSERT_TRUE(book->replaceTextLayer(4, TextLayerToJson({line(u"foo"_s, 50), line(u"baz"_s, 70)})).ok());
        // Page 3 gets bytes that are not a layer, yet read must still succeed and treat the page
        // as wordless, as the count below shows.
        ASSERT_TRUE(book->replaceTextLayer(3, "no layer").ok());
        // Page 9 lies past the last page 5 given to read, so its "foo" must not be found.
        ASSERT_TRUE(book->replaceTextLayer(9, TextLayerToJson({line(u"foo past the end"_s, 10)})).ok());
        ASSERT_TRUE(book->commitPageChanges().ok());
    }
    std::unique_ptr<BookFile> book;
    ASSERT_TRUE(BookFile::open(path, DefaultBookPassword(), book).ok());
    BookText text;
    ASSERT_TRUE(BookText::read(*book, 5, text).ok());
    EXPECT_EQ(text.find(SearchWords(u"FOO"_s)), (QList<TextHit>{{2, 0}, {4, 0}}));
    EXPECT_EQ(text.line({4, 1}).box, QRect(10, 70, 200, 16));
    // With last page 5, pages 0 to 5 are six pages; 2 and 4 have words, which leaves 4.
    EXPECT_EQ(text.pagesWithoutWords(), 4) << "pages 0, 1, 3 (no layer it can read) and 5";

    const std::unique_ptr<BookFile> bare = makeBook(temp.file(u"bare.gc"_s), 3);
    // The same text object is reused, so read must replace what it held; otherwise the hits on
    // pages 2 and 4 would remain. With last page 3, all four pages 0 to 3 are empty.
    ASSERT_TRUE(BookText::read(*bare, 3, text).ok());
    EXPECT_TRUE(text.find(SearchWords(u"foo"_s)).isEmpty());
    EXPECT_EQ(text.pagesWithoutWords(), 4) << "a book from before the words were kept";
}

} // namespace
