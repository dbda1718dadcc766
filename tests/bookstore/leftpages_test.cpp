/*
 * Tests how pages an editor left in a book's work folder are found, compared with the book and
 * made ready again, and that opening the book for reading leaves them alone. Each test starts from
 * a folder holding the book's three pages, their "W" pristine copies and an edit record, then
 * removes files or writes an owner record to build one situation. `FindLeftPages` decides from the
 * owner record and the files whether pages were left. `LeftPagesDiffer` compares them with the
 * book, `PrepareLeftPages` fills the gaps from pristine copies, the book or a blank page, and
 * `BookSession::openForReading` must refuse to write over them.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "bookstore/booksession.h"
#include "bookstore/leftpages.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "bookstore/workfolderowner.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

namespace {

// A book "书/a.gc" of three pages and a work folder an editor left: its pages are the book's
// until a test changes one.
class LeftPagesTest : public ::testing::Test {
protected:
    // Builds the book with pages 0 … 2, then writes every page and its pristine copy with the
    // book's own bytes, so the folder holds no change until a test makes one.
    LeftPagesTest()
    {
        QDir().mkpath(temp.file(QStringLiteral("书/dzs")));
        book = makeBook(bookPath(), 2);
        for (int n = 0; n <= 2; ++n) {
            temp.write(QStringLiteral("书/dzs/ye%1.jpg").arg(n), pageBytes(n));
            temp.write(QStringLiteral("书/dzs/ye%1W.jpg").arg(n), pageBytes(n));
        }
        // Records the folder as the edited pages of this book up to page 2; this record is what
        // tells `FindLeftPages` the last page.
        EXPECT_TRUE(RecordEditedPages(workDir(), bookPath(), 2).ok());
    }
    QString bookPath() const { return temp.file(QStringLiteral("书/a.gc")); }
    QString workDir() const { return temp.file(QStringLiteral("书/dzs/")); }
    // Records a process as the folder's owner: one still running, or one that has ended.
    void ownedBy(const char* use, bool running)
    {
        // A real "sleep infinity" process gives a pid and start time that belong to a live
        // process; the member `QProcess` kills it when the fixture is destroyed.
        process.start(QStringLiteral("sleep"), {QStringLiteral("infinity")});
        ASSERT_TRUE(process.waitForStarted(-1));
        const qint64 pid = process.processId();
        // The start time is read while the process is surely alive, so the record names it exactly
        // even when the test then ends it.
        const qint64 started = WorkFolderOwner::process(pid, WorkFolderOwner::Use::Editing).startTime;
        // Killing after the start time is read leaves a record that names a process which has
        // ended: the case of an editor that crashed.
        if (!running) {
            process.kill();
            process.waitForFinished(-1);
        }
        // One line of pid, start time and use, for example "4321 987654 editing".
        temp.write(QStringLiteral("书/dzs/.owner"), QStringLiteral("%1 %2 %3\n").arg(pid).arg(started).arg(QLatin1String(use)).toLatin1());
    }

    TempFolder temp;
    std::unique_ptr<BookFile> book;
    QProcess process;
};

// The owner has ended and the folder holds pages 0 … 2, so the pages are reported with the
// record's last page and the book's file name. They belong only to that book, not to another book
// in the same folder.
TEST_F(LeftPagesTest, AreFoundWhenTheEditorThatLeftThemIsGone)
{
    ownedBy("editing", false);
    const std::optional<LeftPages> left = FindLeftPages(bookPath());
    ASSERT_TRUE(left);
    EXPECT_EQ(left->lastPage, 2);
    EXPECT_EQ(left->bookName, QStringLiteral("a.gc"));
    EXPECT_TRUE(left->belongTo(bookPath()));
    EXPECT_FALSE(left->belongTo(temp.file(QStringLiteral("书/b.gc"))));
}

// The cases run in turn on one folder, each changing only the owner record or the files.
TEST_F(LeftPagesTest, AreNotThereForARunningOwnerAReaderOrAFolderWithoutPages)
{
    ownedBy("editing", true);
    EXPECT_FALSE(FindLeftPages(bookPath())) << "a running editor still has them";
    // The running owner is ended before `ownedBy` starts the shared `QProcess` again for the next
    // record.
    process.kill();
    process.waitForFinished(-1);
    ownedBy("reading", false);
    EXPECT_FALSE(FindLeftPages(bookPath())) << "a reader's pages are copies";
    ownedBy("editing", false);
    // With the owner ended but every page file gone, nothing is left to recover; the same holds
    // once the folder itself is gone.
    for (int n = 0; n <= 2; ++n)
        QFile::remove(workDir() + PageFileName(n));
    EXPECT_FALSE(FindLeftPages(bookPath()));
    QDir(workDir()).removeRecursively();
    EXPECT_FALSE(FindLeftPages(bookPath()));
}

TEST_F(LeftPagesTest, AFolderWithoutRecordsCountsItsPagesForTheBookOpened)
{
    // With the edit record gone, the count comes from the page files found: ye0 … ye2 give last
    // page 2, credited to the book being opened.
    QFile::remove(workDir() + QStringLiteral(".book"));
    const std::optional<LeftPages> left = FindLeftPages(bookPath());
    ASSERT_TRUE(left) << "no owner record: an editor may have left them";
    EXPECT_EQ(left->lastPage, 2);
    EXPECT_TRUE(left->belongTo(bookPath()));
}

TEST_F(LeftPagesTest, DifferFromTheBookOnlyWhenAPageOrTheCountDoes)
{
    // Built by hand with last page 2 and the book's own bytes, so it matches the book until a page
    // or the count changes.
    LeftPages left{workDir(), QStringLiteral("a.gc"), 2};
    EXPECT_FALSE(LeftPagesDiffer(left, bookPath()));
    // The count and the files both grow to page 3, which the book lacks.
    left.lastPage = 3;
    temp.write(QStringLiteral("书/dzs/ye3.jpg"), pageBytes(3));
    EXPECT_TRUE(LeftPagesDiffer(left, bookPath())) << "a page more";
    left.lastPage = 2;
    // Same count, but page 1's bytes are no longer the book's.
    temp.write(QStringLiteral("书/dzs/ye1.jpg"), "changed");
    EXPECT_TRUE(LeftPagesDiffer(left, bookPath()));
    // A book that cannot be read counts as different.
    EXPECT_TRUE(LeftPagesDiffer(left, temp.file(QStringLiteral("书/missing.gc")))) << "an unreadable book";
}

TEST_F(LeftPagesTest, PreparingFillsAMissingPageFromItsPristineCopyOrBlank)
{
    // Each gap is filled differently. Page 1 lacks only its page file and gets it back from its
    // pristine copy. Page 2 lacks both and becomes the blank page. Page 0 keeps its page file but
    // lacks its pristine copy, which is rewritten from the page.
    QFile::remove(workDir() + PageFileName(1));
    QFile::remove(workDir() + PageFileName(2));
    QFile::remove(workDir() + PristineFileName(2));
    QFile::remove(workDir() + PristineFileName(0));
    ASSERT_TRUE(PrepareLeftPages({workDir(), QStringLiteral("a.gc"), 2}, *book).ok());
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye1.jpg")), pageBytes(1));
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye2.jpg")), BlankPageJpeg());
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye0W.jpg")), pageBytes(0));
}

// An editor killed while the book's pages were still being written into its folder left some
// unwritten: they are the book's own, not changes, and come back from the book.
TEST_F(LeftPagesTest, PagesNeverWrittenBeforeTheEditorEndedAreTheBooks)
{
    // An empty ".unwritten" file in the folder is the marker that `PagesStillToComeFile` names, as
    // the next check confirms.
    temp.write(QStringLiteral("书/dzs/.unwritten"), QByteArray());
    ASSERT_TRUE(QFileInfo::exists(PagesStillToComeFile(workDir())));
    QFile::remove(workDir() + PageFileName(2));
    QFile::remove(workDir() + PristineFileName(2));
    LeftPages left{workDir(), QStringLiteral("a.gc"), 2};
    // With the marker present, page 2 being absent is not a difference from the book.
    EXPECT_FALSE(LeftPagesDiffer(left, bookPath()));
    temp.write(QStringLiteral("书/dzs/ye1.jpg"), "changed");
    EXPECT_TRUE(LeftPagesDiffer(left, bookPath())) << "a page written and changed still counts";
    // Page 1 gets its book bytes back first, so preparing has only the missing page 2 to fill.
    temp.write(QStringLiteral("书/dzs/ye1.jpg"), pageBytes(1));
    ASSERT_TRUE(PrepareLeftPages(left, *book).ok());
    // Preparing takes the missing page and its pristine copy from the book rather than making them
    // blank.
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye2.jpg")), pageBytes(2));
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye2W.jpg")), pageBytes(2));
}

// A crash between making a new page file and writing it leaves the file empty.
TEST_F(LeftPagesTest, PreparingTakesAnEmptyPageForAMissingOne)
{
    // An empty page file counts as missing. Page 1 still has its pristine copy and gets it back.
    // Page 2 has none, so the page and a new pristine copy are both blank.
    temp.write(QStringLiteral("书/dzs/ye1.jpg"), QByteArray());
    temp.write(QStringLiteral("书/dzs/ye2.jpg"), QByteArray());
    QFile::remove(workDir() + PristineFileName(2));
    ASSERT_TRUE(PrepareLeftPages({workDir(), QStringLiteral("a.gc"), 2}, *book).ok());
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye1.jpg")), pageBytes(1));
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye2.jpg")), BlankPageJpeg());
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye2W.jpg")), BlankPageJpeg());
}

TEST_F(LeftPagesTest, ReadingTheBookNeverWritesOverThem)
{
    // The editor has ended and page 1 holds a change, so these are left pages a reader must not
    // replace.
    ownedBy("editing", false);
    temp.write(QStringLiteral("书/dzs/ye1.jpg"), "changed");
    BookSession reader;
    const Status refused = reader.openForReading(bookPath());
    EXPECT_FALSE(refused.ok());
    // The refusal names the book in quotes, so the user learns which book's pages are waiting.
    EXPECT_TRUE(refused.message().contains(QStringLiteral("“a.gc”"))) << refused.message().toStdString();
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye1.jpg")), "changed");
    EXPECT_FALSE(reader.hasBook());
}

} // namespace
