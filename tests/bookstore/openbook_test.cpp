/*
 * Tests `ConnecTion`, which opens the book at the global `Book()` path, using the password
 * setting, and replaces any earlier connection. Both tests change the global `Book()`, which
 * `TearDown` resets.
 */
#include <gtest/gtest.h>

#include "bookstore/openbook.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

namespace {

class ConnecTionTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Resets the shared `Book()` to a fresh `OpenBook`, so no path or connection carries over to
    // later tests.
    void TearDown() override { Book() = OpenBook(); }
};

TEST_F(ConnecTionTest, ConnectsToTheOpenBookAndReplacesTheEarlierConnection)
{
    // Each fixture book is closed at once, so the only open connection is the one `ConnecTion`
    // makes.
    makeBook(temp.file("a.gc"), 1).reset();
    makeBook(temp.file("b.gc"), 4).reset();
    qint16 lastPage = -1;

    Book().setBookPath(temp.file("a.gc"));
    ASSERT_TRUE(ConnecTion().ok());
    ASSERT_TRUE(Book().BookDb->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 1);

    Book().setBookPath(temp.file("b.gc"));
    ASSERT_TRUE(ConnecTion().ok());
    ASSERT_TRUE(Book().BookDb->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 4);
}

TEST_F(ConnecTionTest, UsesThePasswordSettingAndFailsWithoutAConnection)
{
    makeBook(temp.file("a.gc"), 1).reset();
    Book().setBookPath(temp.file("a.gc"));
    ASSERT_TRUE(ConnecTion().ok());

    // A wrong key in the password setting makes the next connection fail and drops the earlier
    // connection as well.
    fakeSettings().setValue("Folvenn", "Book", "Password", "another key");
    const Status s = ConnecTion();
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(Book().BookDb) << "the earlier connection is gone too";
    EXPECT_FALSE(s.message().isEmpty());
}

} // namespace
