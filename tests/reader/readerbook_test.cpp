#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "bookstore/booksession.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "reader/moviefolder.h"
#include "reader/readerbook.h"
#include "tests/reader/readerfixture.h"

namespace {

class ReaderBookTest : public ::testing::Test {
protected:
    QString makeBookIn(const QString& name, int lastPage)
    {
        const QString path = temp.file(name + QStringLiteral("/book.gc"));
        makeTestBook(path, lastPage);
        return path;
    }
    // Folders readers made for themselves in the program folder.
    QStringList ownFolders() const
    {
        return QDir(temp.programFolder()).entryList({QStringLiteral("reader-*")}, QDir::Dirs);
    }

    TempFolder temp;
    BookSession shared;
};

TEST_F(ReaderBookTest, OpeningABookWritesItsPagesCountAndMovieIntoAFolderOfItsOwn)
{
    ReaderBook book(shared);
    ExtractReport report;
    ASSERT_TRUE(book.openOwnBook(makeBookIn(QStringLiteral("书"), 4), report).ok());

    ASSERT_EQ(ownFolders().size(), 1);
    const QString folder = WorkDirOf(book.ownFolder());
    EXPECT_EQ(book.ownFolder(), temp.programFolder() + QLatin1Char('/') + ownFolders().first());
    EXPECT_EQ(fileBytes(PageCountFile(folder)), QByteArray("\xEF\xBB\xBFhao=5"));
    for (int page = 0; page <= 4; ++page)
        EXPECT_EQ(fileBytes(folder + PageFileName(page)), pageJpeg(page)) << page;
    EXPECT_EQ(fileBytes(MovieFile(folder)), testMovie());
    EXPECT_FALSE(report.damaged());
    EXPECT_EQ(book.moviePath(), MovieFile(folder));
    EXPECT_EQ(book.lastPage(), 4);
    EXPECT_TRUE(book.ownsProgram());
    EXPECT_FALSE(shared.hasBook()) << "the shared session keeps what it held";
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("书/dzs")))) << "nothing written beside the book";
}

TEST_F(ReaderBookTest, AFileThatIsNoBookChangesNothingAndLeavesNoFolder)
{
    temp.write(QStringLiteral("foreign.gc"), QByteArray(4096, 'x'));
    ReaderBook book(shared);
    ExtractReport report;
    EXPECT_FALSE(book.openOwnBook(temp.file(QStringLiteral("foreign.gc")), report).ok());
    EXPECT_TRUE(ownFolders().isEmpty());
    EXPECT_TRUE(book.ownFolder().isEmpty());
    EXPECT_TRUE(book.moviePath().isEmpty());
    EXPECT_FALSE(book.ownsProgram());

    // After a book, a file that is no book leaves the book shown.
    ASSERT_TRUE(book.openOwnBook(makeBookIn(QStringLiteral("书"), 2), report).ok());
    const QString movie = book.moviePath();
    EXPECT_FALSE(book.openOwnBook(temp.file(QStringLiteral("foreign.gc")), report).ok());
    EXPECT_EQ(book.moviePath(), movie);
    EXPECT_EQ(book.lastPage(), 2);
    EXPECT_EQ(fileBytes(movie), testMovie());
}

TEST_F(ReaderBookTest, TheOwnFolderIsRemovedWhenDone)
{
    {
        ReaderBook book(shared);
        ExtractReport report;
        ASSERT_TRUE(book.openOwnBook(makeBookIn(QStringLiteral("书"), 2), report).ok());
        ASSERT_EQ(ownFolders().size(), 1);
        book.removeOwnFolder();
        EXPECT_TRUE(ownFolders().isEmpty());
        EXPECT_TRUE(book.ownFolder().isEmpty());
        ASSERT_TRUE(book.openOwnBook(makeBookIn(QStringLiteral("别的"), 3), report).ok());
        ASSERT_EQ(ownFolders().size(), 1);
    }
    EXPECT_TRUE(ownFolders().isEmpty()) << "gone with the reader's book";
}

TEST_F(ReaderBookTest, TheSharedBookGetsItsCountAndMovieBesideItsPages)
{
    const QString path = makeBookIn(QStringLiteral("书"), 3);
    ExtractReport report;
    ASSERT_TRUE(shared.openForReading(path, report).ok());
    ReaderBook book(shared);
    ASSERT_TRUE(book.showSharedBook().ok());
    EXPECT_EQ(fileBytes(PageCountFile(shared.workDir())), QByteArray("\xEF\xBB\xBFhao=4"));
    EXPECT_EQ(fileBytes(MovieFile(shared.workDir())), testMovie());
    EXPECT_EQ(book.moviePath(), MovieFile(shared.workDir()));
    EXPECT_EQ(book.lastPage(), 3);
    EXPECT_FALSE(book.ownsProgram());
    EXPECT_TRUE(ownFolders().isEmpty());

    book.removeWorkFolders();
    EXPECT_FALSE(QFileInfo::exists(shared.workDir()));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(ReaderBookTest, WithNoSharedBookThereIsNothingToShow)
{
    ReaderBook book(shared);
    EXPECT_TRUE(book.showSharedBook().ok());
    EXPECT_TRUE(book.moviePath().isEmpty());
}

TEST_F(ReaderBookTest, OnlyTheBooksOwnMovieIsTaken)
{
    ReaderBook book(shared);
    ExtractReport report;
    ASSERT_TRUE(book.openOwnBook(makeBookIn(QStringLiteral("书"), 2), report).ok());
    const QString movie = book.moviePath();
    temp.write(QStringLiteral("other.swf"), "FWS another movie");
    temp.write(QStringLiteral("copy/dedarudor.swf"), testMovie());

    const Status refused = book.chooseMovie(temp.file(QStringLiteral("other.swf")));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("other.swf")));
    EXPECT_EQ(book.moviePath(), movie);
    ASSERT_TRUE(book.chooseMovie(temp.file(QStringLiteral("copy/dedarudor.swf"))).ok());
    EXPECT_EQ(book.moviePath(), temp.file(QStringLiteral("copy/dedarudor.swf")));
}

} // namespace
