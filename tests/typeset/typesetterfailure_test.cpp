#include "tests/typeset/typesetterfixture.h"

#include <QFile>

#include "bookstore/booksession.h"
#include "tests/support/filesizelimit.h"

namespace {

using State = Typesetter::StreamState;

const QString kFourteen(14, QLatin1Char('I'));

TEST_F(TypesetterTest, APageThatCannotBeReadStopsTheCommandWithoutTakingLines)
{
    ASSERT_TRUE(typesetter.printToNextPage(numberedLines(30), TypesetSettings()).ok());
    // Once page 2 is printed, page 3's picture is deleted so the next press cannot load it.
    ASSERT_TRUE(QFile::remove(book.pagePath(3)));

    const Status failed = typesetter.printToNextPage(numberedLines(30), TypesetSettings());
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.message().contains(book.pagePath(3))) << failed.message().toStdString();
    EXPECT_EQ(book.currentPage(), 2);
    EXPECT_EQ(shown, QList<int>{2});
    EXPECT_EQ(typesetter.streamState(), State::Open);

    book.setCurrentPage(3);
    EXPECT_FALSE(typesetter.printToCurrentPage(numberedLines(30), TypesetSettings()).ok());
    EXPECT_EQ(book.currentPage(), 3);

    makePages(10);
    book.setCurrentPage(2);
    ASSERT_TRUE(typesetter.printToNextPage(numberedLines(30), TypesetSettings()).ok());
    EXPECT_EQ(typesetter.pageLines().first(), kFourteen);
}

TEST_F(TypesetterTest, AutoPrintStopsAtAPageThatCannotBeRead)
{
    // With page 4 gone, autoPrint prints pages 2 and 3, then fails at page 4 and stays on page 3.
    ASSERT_TRUE(QFile::remove(book.pagePath(4)));
    EXPECT_FALSE(typesetter.autoPrint(numberedLines(100), TypesetSettings()).ok());
    EXPECT_EQ(shown, (QList<int>{2, 3}));
    EXPECT_EQ(book.currentPage(), 3);
    EXPECT_TRUE(bands(5).isEmpty());
    EXPECT_EQ(typesetter.streamState(), State::Open);
}

TEST_F(TypesetterTest, APageThatCannotBeWrittenKeepsItsFileAndItsLines)
{
    ASSERT_TRUE(typesetter.printToNextPage(numberedLines(26), TypesetSettings()).ok());
    const QByteArray page3 = pageBytes(3);
    for (auto print : {&Typesetter::printToNextPage, &Typesetter::printToCurrentPage}) {
        // The bool adds 0 or 1, so next-page from page 2 and current-page on page 3 both aim at
        // page 3.
        book.setCurrentPage(2 + (print == &Typesetter::printToCurrentPage));
        Status failed = Status::Ok();
        {
            // The braces keep the FileSizeLimit object alive only around the print call.
            FileSizeLimit limit(1000);
            failed = (typesetter.*print)(numberedLines(26), TypesetSettings());
        }
        EXPECT_FALSE(failed.ok());
        EXPECT_TRUE(failed.message().contains(book.pagePath(3))) << failed.message().toStdString();
        EXPECT_EQ(book.currentPage(), 2 + (print == &Typesetter::printToCurrentPage));
        EXPECT_EQ(pageBytes(3), page3);
        EXPECT_EQ(typesetter.streamState(), State::Open);
    }
    EXPECT_EQ(shown, QList<int>{2});

    // The lines of the failed page are still next.
    book.setCurrentPage(2);
    ASSERT_TRUE(typesetter.printToNextPage(numberedLines(26), TypesetSettings()).ok());
    EXPECT_EQ(typesetter.pageLines().first(), kFourteen);
    EXPECT_EQ(bands(3).size(), 13);
    EXPECT_EQ(typesetter.streamState(), State::Open);
}

} // namespace
