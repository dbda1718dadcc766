#include <gtest/gtest.h>

#include "bookstore/booksession.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

namespace {

class BookSessionConnection : public ::testing::Test {
protected:
    TempFolder temp;
    BookSession book;
};

TEST_F(BookSessionConnection, ConnectsToTheOpenBookAndReplacesTheEarlierConnection)
{
    makeBook(temp.file("a.gc"), 1).reset();
    makeBook(temp.file("b.gc"), 4).reset();
    qint16 lastPage = -1;

    book.setBookPath(temp.file("a.gc"));
    ASSERT_TRUE(book.connect().ok());
    ASSERT_TRUE(book.file()->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 1);

    book.setBookPath(temp.file("b.gc"));
    ASSERT_TRUE(book.connect().ok());
    ASSERT_TRUE(book.file()->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 4);
}

TEST_F(BookSessionConnection, UsesThePasswordSettingAndFailsWithoutAConnection)
{
    makeBook(temp.file("a.gc"), 1).reset();
    book.setBookPath(temp.file("a.gc"));
    ASSERT_TRUE(book.connect().ok());

    fakeSettings().setValue("Folvenn", "Book", "Password", "another key");
    const Status s = book.connect();
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(book.file()) << "the earlier connection is gone too";
    EXPECT_FALSE(s.message().isEmpty());
}

TEST(BookSessionPaths, DeriveFolderAndWorkFolder)
{
    BookSession book;
    book.setBookPath(QStringLiteral("/home/u/书/a.gc"));
    EXPECT_EQ(book.bookDir(), QStringLiteral("/home/u/书"));
    EXPECT_EQ(book.workDir(), QStringLiteral("/home/u/书/dzs/"));
    EXPECT_EQ(book.pagePath(3), QStringLiteral("/home/u/书/dzs/ye3.jpg"));
    EXPECT_EQ(book.pristinePath(3), QStringLiteral("/home/u/书/dzs/ye3W.jpg"));

    book.setBookPath(QStringLiteral("/a.gc"));
    EXPECT_EQ(book.bookDir(), QString());
    EXPECT_EQ(book.workDir(), QStringLiteral("/dzs/"));
}

} // namespace
