/*
 * Checks ReaderBook, which turns a book file into the folder a page-flip movie reads: a page-count
 * file, one JPEG per page and the book's movie. Each test builds books with makeTestBook in a
 * TempFolder and hands ReaderBook the fixture's BookSession. openOwnBook fills a reader-* folder
 * of the reader's own under the program folder, while showSharedBook writes into the session's
 * work folder instead. The checks read the written bytes back and compare them with what the
 * fixture generates, then follow the folder through a second book, a failed open and removal.
 */
#include <QDir>
#include <QFile>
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
        // Each book gets a folder of its own, "<name>/book.gc", so a check can look for files
        // written beside it.
        const QString path = temp.file(name + QStringLiteral("/book.gc"));
        makeTestBook(path, lastPage);
        return path;
    }
    // Folders readers made for themselves in the program folder.
    QStringList ownFolders() const
    {
        // Only directories matching reader-* are listed, so a count of one means exactly one
        // reader folder exists.
        return QDir(temp.programFolder()).entryList({QStringLiteral("reader-*")}, QDir::Dirs);
    }

    TempFolder temp;
    // Holds no book unless a test opens one on it; every ReaderBook here is built on this session.
    BookSession shared;
};

TEST_F(ReaderBookTest, OpeningABookWritesItsPagesCountAndMovieIntoAFolderOfItsOwn)
{
    ReaderBook book(shared);
    // lastPage 4 means pages 0 … 4, five in all.
    ASSERT_TRUE(book.openOwnBook(makeBookIn(QStringLiteral("书"), 4)).ok());

    ASSERT_EQ(ownFolders().size(), 1);
    // The pages and the count are looked for in the work folder WorkDirOf gives for the own
    // folder, not in the own folder itself.
    const QString folder = WorkDirOf(book.ownFolder());
    // The own folder is the one reader-* entry, given as a full path under the program folder.
    EXPECT_EQ(book.ownFolder(), temp.programFolder() + QLatin1Char('/') + ownFolders().first());
    // The count file holds a three-byte prefix, then "hao=" and the number of pages: lastPage 4
    // gives 5.
    EXPECT_EQ(fileBytes(PageCountFile(folder)), QByteArray("\xEF\xBB\xBFhao=5"));
    for (int page = 0; page <= 4; ++page)
        EXPECT_EQ(fileBytes(folder + PageFileName(page)), pageJpeg(page)) << page;
    EXPECT_EQ(fileBytes(MovieFile(folder)), testMovie());
    EXPECT_EQ(book.moviePath(), MovieFile(folder));
    EXPECT_EQ(book.lastPage(), 4);
    EXPECT_TRUE(book.ownsProgram());
    // Opening a book of the reader's own leaves the shared session still without a book.
    EXPECT_FALSE(shared.hasBook()) << "the shared session keeps what it held";
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("书/dzs")))) << "nothing written beside the book";
}

// A long book shows with its first spreads written; the rest come through pagesFromBook. A
// book opened next takes the folder over without a page of the first left in it.
TEST_F(ReaderBookTest, ALongBookIsOpenedWithItsFirstPagesAndTheNextBookEmptiesTheFolder)
{
    ReaderBook book(shared);
    const QString first = makeBookIn(QStringLiteral("长"), 40);
    // Forty pages after the cover, so only the first of them are written when the book opens.
    ASSERT_TRUE(book.openOwnBook(first).ok());
    const QString folder = WorkDirOf(book.ownFolder());
    // Seven files: the cover, page 0, plus the spreads 1–2, 3–4 and 5–6.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("ye*.jpg")}, QDir::Files).size(), 7)
        << "the cover and three spreads";
    // The count still gives all 41 pages, 0 … 40, although only seven page files exist yet.
    EXPECT_EQ(fileBytes(PageCountFile(folder)), QByteArray("\xEF\xBB\xBFhao=41"));
    // pagesFromBook names the book that the unwritten pages are still to be read from.
    EXPECT_EQ(book.pagesFromBook(), first);
    EXPECT_EQ(book.bookPathShown(), first);
    // Plants a page 30 at the reader folder's dzs path; after the second open the work folder must
    // list only pages 0 … 2 of the new book.
    temp.write(QStringLiteral("home/") + QFileInfo(book.ownFolder()).fileName() + QStringLiteral("/dzs/ye30.jpg"),
               pageJpeg(30));

    const QString second = makeBookIn(QStringLiteral("短"), 2);
    // The second open reuses the same folder, which is why the listing below reads folder again.
    ASSERT_TRUE(book.openOwnBook(second).ok());
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("ye*.jpg")}, QDir::Files),
              (QStringList{PageFileName(0), PageFileName(1), PageFileName(2)}));
    EXPECT_EQ(book.pagesFromBook(), second);
}

TEST_F(ReaderBookTest, AFileThatIsNoBookChangesNothingAndLeavesNoFolder)
{
    // Bytes that BookFile cannot open as a book.
    temp.write(QStringLiteral("foreign.gc"), QByteArray(4096, 'x'));
    ReaderBook book(shared);
    EXPECT_FALSE(book.openOwnBook(temp.file(QStringLiteral("foreign.gc"))).ok());
    EXPECT_TRUE(ownFolders().isEmpty());
    // A failed first open leaves every accessor empty or false and makes no folder.
    EXPECT_TRUE(book.ownFolder().isEmpty());
    EXPECT_TRUE(book.moviePath().isEmpty());
    EXPECT_FALSE(book.ownsProgram());

    // After a book, a file that is no book leaves the book shown.
    ASSERT_TRUE(book.openOwnBook(makeBookIn(QStringLiteral("书"), 2)).ok());
    const QString movie = book.moviePath();
    // A failed open after a good one keeps the earlier movie path, last page and movie bytes.
    EXPECT_FALSE(book.openOwnBook(temp.file(QStringLiteral("foreign.gc"))).ok());
    EXPECT_EQ(book.moviePath(), movie);
    EXPECT_EQ(book.lastPage(), 2);
    EXPECT_EQ(fileBytes(movie), testMovie());
}

TEST_F(ReaderBookTest, TheOwnFolderIsRemovedWhenDone)
{
    {
        ReaderBook book(shared);
        ASSERT_TRUE(book.openOwnBook(makeBookIn(QStringLiteral("书"), 2)).ok());
        ASSERT_EQ(ownFolders().size(), 1);
        // Deletes the folder on disk and clears ownFolder(), so the next open makes a new one.
        book.removeOwnFolder();
        EXPECT_TRUE(ownFolders().isEmpty());
        EXPECT_TRUE(book.ownFolder().isEmpty());
        ASSERT_TRUE(book.openOwnBook(makeBookIn(QStringLiteral("别的"), 3)).ok());
        ASSERT_EQ(ownFolders().size(), 1);
    }
    // Leaving the scope destroys the ReaderBook, and its folder goes with it.
    EXPECT_TRUE(ownFolders().isEmpty()) << "gone with the reader's book";
}

TEST_F(ReaderBookTest, TheSharedBookGetsItsCountAndMovieBesideItsPages)
{
    const QString path = makeBookIn(QStringLiteral("书"), 3);
    // The session opens the book to read; the reader is built on that session only afterwards.
    ASSERT_TRUE(shared.openForReading(path).ok());
    ReaderBook book(shared);
    // Writes the count and the movie into the session's work folder, makes no reader-* folder and
    // does not own the program.
    ASSERT_TRUE(book.showSharedBook().ok());
    // lastPage 3 gives hao=4.
    EXPECT_EQ(fileBytes(PageCountFile(shared.workDir())), QByteArray("\xEF\xBB\xBFhao=4"));
    EXPECT_EQ(fileBytes(MovieFile(shared.workDir())), testMovie());
    EXPECT_EQ(book.moviePath(), MovieFile(shared.workDir()));
    EXPECT_EQ(book.lastPage(), 3);
    EXPECT_FALSE(book.ownsProgram());
    EXPECT_TRUE(ownFolders().isEmpty());
    // Opened to read, its first pages are there and the others come from the book.
    for (int page = 0; page <= 3; ++page)
        EXPECT_TRUE(QFileInfo::exists(shared.workDir() + PageFileName(page))) << page;
    EXPECT_EQ(book.pagesFromBook(), path);

    // Takes away the session's work folder while the book file stays.
    book.removeWorkFolders();
    EXPECT_FALSE(QFileInfo::exists(shared.workDir()));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(ReaderBookTest, WithNoSharedBookThereIsNothingToShow)
{
    ReaderBook book(shared);
    // With nothing open, showing still succeeds and leaves the movie path empty.
    EXPECT_TRUE(book.showSharedBook().ok());
    EXPECT_TRUE(book.moviePath().isEmpty());
}

TEST_F(ReaderBookTest, OnlyTheBooksOwnMovieIsTaken)
{
    ReaderBook book(shared);
    ASSERT_TRUE(book.openOwnBook(makeBookIn(QStringLiteral("书"), 2)).ok());
    const QString movie = book.moviePath();
    // One file starts like testMovie() but carries other bytes; the other is an exact copy of
    // testMovie() under another name.
    temp.write(QStringLiteral("other.swf"), "FWS another movie");
    temp.write(QStringLiteral("copy/dedarudor.swf"), testMovie());

    // Refused by content, not by name: the message names the file and the movie path stays as it
    // was.
    const Status refused = book.chooseMovie(temp.file(QStringLiteral("other.swf")));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("other.swf")));
    EXPECT_EQ(book.moviePath(), movie);
    // The byte-identical copy is taken, and its own path becomes the movie path.
    ASSERT_TRUE(book.chooseMovie(temp.file(QStringLiteral("copy/dedarudor.swf"))).ok());
    EXPECT_EQ(book.moviePath(), temp.file(QStringLiteral("copy/dedarudor.swf")));
}

} // namespace
