#include <QMap>
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

namespace {

using Layers = QMap<int, QByteArray>;

Layers layersOf(const BookFile& book)
{
    Layers layers;
    EXPECT_TRUE(book.walkTextLayers([&](int page, const QByteArray& json) {
        layers.insert(page, json);
        return Status::Ok();
    }));
    return layers;
}

BookFile::PageSource pagesTagged(const QByteArray& tag)
{
    return [tag](int page, QByteArray& bytes) {
        bytes = pageBytes(page, tag);
        return Status::Ok();
    };
}

BookFile::PageSource layersFrom(const Layers& layers)
{
    return [layers](int page, QByteArray& json) {
        json = layers.value(page);
        return Status::Ok();
    };
}

class BookFileWords : public ::testing::Test {
protected:
    TempFolder temp;
    QString path = temp.file(QStringLiteral("book.gc"));
    std::unique_ptr<BookFile> book = makeBook(path, 3);
};

TEST_F(BookFileWords, ABookWithoutTheTableHasNoWordsAndGetsTheTableWithItsFirstWords)
{
    EXPECT_TRUE(layersOf(*book).isEmpty());
    QByteArray json;
    EXPECT_TRUE(book->readTextLayer(1, json));
    EXPECT_TRUE(json.isEmpty());

    // Saving pages without words leaves the book's tables as they were.
    ASSERT_TRUE(book->savePageChanges(3, {1}, pagesTagged("new"), layersFrom({})));
    EXPECT_EQ(queryBookFile(path, "SELECT count(*) FROM sqlite_master WHERE name = 'folvenn_text'"), "0");

    ASSERT_TRUE(book->savePageChanges(3, {2}, pagesTagged("new"), layersFrom({{2, "[2]"}})));
    EXPECT_EQ(layersOf(*book), (Layers{{2, "[2]"}}));
    ASSERT_TRUE(book->readTextLayer(2, json));
    EXPECT_EQ(json, "[2]");
}

// Changed pages get the words given for them, none where none are given; the others keep
// theirs, and the words of pages cut off go with them.
TEST_F(BookFileWords, SavingChangedPagesReplacesTheirWordsAndDropsThoseOfPagesCutOff)
{
    ASSERT_TRUE(book->savePageChanges(3, {0, 1, 2, 3}, pagesTagged("a"), layersFrom({{1, "[1]"}, {2, "[2]"}, {3, "[3]"}})));
    ASSERT_TRUE(book->savePageChanges(2, {1, 2}, pagesTagged("b"), layersFrom({{2, "[two]"}})));
    EXPECT_EQ(layersOf(*book), (Layers{{2, "[two]"}}));
    EXPECT_EQ(storedPages(*book), (QList<QByteArray>{pageBytes(0, "a"), pageBytes(1, "b"), pageBytes(2, "b")}));
}

// A whole save writes the words given for every page; without words given it carries the
// table over as it is.
TEST_F(BookFileWords, AWholeSaveWritesTheWordsGivenOrCarriesTheTableOver)
{
    ASSERT_TRUE(book->savePages(3, pagesTagged("a"), layersFrom({{0, "[0]"}, {3, "[3]"}})));
    EXPECT_EQ(layersOf(*book), (Layers{{0, "[0]"}, {3, "[3]"}}));
    ASSERT_TRUE(book->savePages(3, pagesTagged("b")));
    EXPECT_EQ(layersOf(*book), (Layers{{0, "[0]"}, {3, "[3]"}}));
    ASSERT_TRUE(book->savePages(1, pagesTagged("c"), layersFrom({{1, "[1]"}, {3, "[3]"}})));
    EXPECT_EQ(layersOf(*book), (Layers{{1, "[1]"}}));
}

// A save that fails half-way keeps the old words with the old pages.
TEST_F(BookFileWords, AFailedSaveKeepsTheOldWords)
{
    ASSERT_TRUE(book->savePageChanges(3, {1}, pagesTagged("a"), layersFrom({{1, "[1]"}})));
    const BookFile::PageSource failing = [](int page, QByteArray& json) {
        if (page == 2)
            return Status::Error(QStringLiteral("读不到"));
        json = "[new]";
        return Status::Ok();
    };
    EXPECT_FALSE(book->savePageChanges(3, {1, 2}, pagesTagged("b"), failing));
    EXPECT_EQ(layersOf(*book), (Layers{{1, "[1]"}}));
    EXPECT_FALSE(book->savePages(3, pagesTagged("b"), failing));
    EXPECT_EQ(layersOf(*book), (Layers{{1, "[1]"}}));
}

} // namespace
