#include "tests/typeset/typesetterfixture.h"

#include <QFile>

#include "bookstore/booksession.h"
#include "tests/support/filesizelimit.h"

namespace {

using State = Typesetter::StreamState;

const QString kFourteen(14, QLatin1Char('I'));

TEST_F(TypesetterTest, APageThatCannotBeReadStopsTheCommandWithoutTakingLines)
{
    ASSERT_TRUE(typesetter.PrintToNextPage(numberedLines(30), TypesetSettings()).ok());
    ASSERT_TRUE(QFile::remove(book.pagePath(3)));

    const Status failed = typesetter.PrintToNextPage(numberedLines(30), TypesetSettings());
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.message().contains(book.pagePath(3))) << failed.message().toStdString();
    EXPECT_EQ(book.currentPage(), 2);
    EXPECT_EQ(shown, QList<int>{2});
    EXPECT_EQ(typesetter.PrintStreamState(), State::Open);

    book.setCurrentPage(3);
    EXPECT_FALSE(typesetter.PrintToCurrentPage(numberedLines(30), TypesetSettings()).ok());
    EXPECT_EQ(book.currentPage(), 3);

    makePages(10);
    book.setCurrentPage(2);
    ASSERT_TRUE(typesetter.PrintToNextPage(numberedLines(30), TypesetSettings()).ok());
    EXPECT_EQ(typesetter.PageLineBuffer().first(), kFourteen);
}

TEST_F(TypesetterTest, AutoPrintStopsAtAPageThatCannotBeRead)
{
    ASSERT_TRUE(QFile::remove(book.pagePath(4)));
    EXPECT_FALSE(typesetter.AutoPrint(numberedLines(100), TypesetSettings()).ok());
    EXPECT_EQ(shown, (QList<int>{2, 3}));
    EXPECT_EQ(book.currentPage(), 3);
    EXPECT_TRUE(bands(5).isEmpty());
    EXPECT_EQ(typesetter.PrintStreamState(), State::Open);
}

TEST_F(TypesetterTest, APageThatCannotBeWrittenKeepsItsFileAndItsLines)
{
    ASSERT_TRUE(typesetter.PrintToNextPage(numberedLines(26), TypesetSettings()).ok());
    const QByteArray page3 = pageBytes(3);
    for (auto print : {&Typesetter::PrintToNextPage, &Typesetter::PrintToCurrentPage}) {
        book.setCurrentPage(2 + (print == &Typesetter::PrintToCurrentPage));
        Status failed = Status::Ok();
        {
            FileSizeLimit limit(1000);
            failed = (typesetter.*print)(numberedLines(26), TypesetSettings());
        }
        EXPECT_FALSE(failed.ok());
        EXPECT_TRUE(failed.message().contains(book.pagePath(3))) << failed.message().toStdString();
        EXPECT_EQ(book.currentPage(), 2 + (print == &Typesetter::PrintToCurrentPage));
        EXPECT_EQ(pageBytes(3), page3);
        EXPECT_EQ(typesetter.PrintStreamState(), State::Open);
    }
    EXPECT_EQ(shown, QList<int>{2});

    // The lines of the failed page are still next.
    book.setCurrentPage(2);
    ASSERT_TRUE(typesetter.PrintToNextPage(numberedLines(26), TypesetSettings()).ok());
    EXPECT_EQ(typesetter.PageLineBuffer().first(), kFourteen);
    EXPECT_EQ(bands(3).size(), 13);
    EXPECT_EQ(typesetter.PrintStreamState(), State::Open);
}

} // namespace
