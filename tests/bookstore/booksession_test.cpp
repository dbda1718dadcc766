/*
 * Exercises BookSession in several ways: connecting to a book file with the password from the
 * settings, opening it for editing or reading with a work folder, extracting pages into that
 * folder, saving them back whole or page by page, and closing. Opening claims the work folder with
 * an owner record that names a process, refuses folders planted with links or pipes, and removes a
 * save copy left beside the book. Long books have pages written by a background thread in
 * PageStore. The tests pause that thread, so whether a page exists depends on ensurePage and
 * ensureAllPages, not on timing.
 */
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "bookstore/workfolderowner.h"
#include "bookstore/bookfilepaths.h"
#include "bookstore/booksession.h"
#include "bookstore/bookpassword.h"
#include "bookstore/leftpages.h"
#include "bookstore/pagefiles.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

namespace {

// Each test gets its own temporary folder and a session that is not yet connected to anything.
class BookSessionConnection : public ::testing::Test {
protected:
    TempFolder temp;
    BookSession book;
};

TEST_F(BookSessionConnection, ConnectsToTheOpenBookAndReplacesTheEarlierConnection)
{
    // reset() closes each made book at once, so only the session's connection holds the file.
    makeBook(temp.file("a.gc"), 1).reset();
    makeBook(temp.file("b.gc"), 4).reset();
    qint16 lastPage = -1;

    book.setBookPath(temp.file("a.gc"));
    // connect opens whatever path was set last. The second connect replaces the first, which shows
    // as the last page read changing from 1 to 4.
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

    // Changing the stored password setting makes the next connect key the file with the wrong
    // password.
    fakeSettings().setValue("Folvenn", "Book", "Password", "another key");
    const Status s = book.connect();
    EXPECT_FALSE(s.ok());
    // A failed connect does not keep the earlier, working connection; the session ends up with no
    // file.
    EXPECT_FALSE(book.file()) << "the earlier connection is gone too";
    EXPECT_FALSE(s.message().isEmpty());
}

// A work folder that is a link, or holds one, would have the book's pages written, read or
// deleted elsewhere: opening refuses it by name and leaves it, and what it points to, alone.
TEST_F(BookSessionConnection, APlantedWorkFolderIsRefusedByNameAndLeftAlone)
{
    QDir().mkpath(temp.file("书"));
    makeBook(temp.file("书/a.gc"), 2).reset();
    QDir().mkpath(temp.file("elsewhere/.history"));
    temp.write("elsewhere/keep.txt", "someone else's file");
    // Lists every entry under the folder, hidden entries and subfolders included, sorted so that
    // before and after can be compared. Only names are compared, which is why the file's content
    // is checked separately below.
    const auto listing = [&] {
        QStringList names;
        QDirIterator it(temp.file("elsewhere"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names << it.next();
        names.sort();
        return names;
    };
    const QStringList before = listing();
    struct Case {
        const char* name;
        QString planted;  // what the message names
        // Creates this case's link or pipe just before the book is opened.
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"work folder linked to another folder", temp.file("书/dzs"),
         [&] { QFile::link(temp.file("elsewhere"), temp.file("书/dzs")); }},
        {"work folder linked to nothing", temp.file("书/dzs"),
         [&] { QFile::link(temp.file("nowhere"), temp.file("书/dzs")); }},
        {"a page linked to another file", temp.file("书/dzs/ye1.jpg"), [&] {
             QDir().mkpath(temp.file("书/dzs"));
             QFile::link(temp.file("elsewhere/keep.txt"), temp.file("书/dzs/ye1.jpg"));
         }},
        {"a history entry linked to another folder", temp.file("书/dzs/.history/1"), [&] {
             QDir().mkpath(temp.file("书/dzs/.history"));
             QFile::link(temp.file("elsewhere"), temp.file("书/dzs/.history/1"));
         }},
        // The owner record is read before anything else: neither followed nor waited on.
        {"the owner record linked to another file", temp.file("书/dzs/.owner"), [&] {
             QDir().mkpath(temp.file("书/dzs"));
             QFile::link(temp.file("elsewhere/keep.txt"), temp.file("书/dzs/.owner"));
         }},
        {"the owner record a pipe", temp.file("书/dzs/.owner"), [&] {
             QDir().mkpath(temp.file("书/dzs"));
             // mkfifo returns 0 on success; mode 0600 gives only the owner read and write.
             ASSERT_EQ(::mkfifo(QFile::encodeName(temp.file("书/dzs/.owner")).constData(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        // The same arguments a normal editing open uses, so the refusal comes from the planted
        // entry and not from the options.
        const Status refused = book.openForEditing(temp.file("书/a.gc"), BookSession::LockCheck::Check,
                                                   BookSession::WorkFolder::Hidden, WorkFolderOwner::Use::Editing);
        EXPECT_FALSE(refused.ok());
        // The message must quote the exact planted path in the corner quotes the messages use.
        EXPECT_TRUE(refused.message().contains(QStringLiteral("“%1”").arg(c.planted))) << refused.message().toStdString();
        struct stat planted = {};
        // lstat does not follow links, so this shows the link or pipe is still there and was not
        // replaced by a regular file.
        EXPECT_TRUE(::lstat(QFile::encodeName(c.planted).constData(), &planted) == 0 && !S_ISREG(planted.st_mode))
            << "left as it was";
        EXPECT_FALSE(book.hasBook());
        // Opening for reading is refused as well, since it would put pages in the same folder.
        EXPECT_FALSE(book.openForReading(temp.file("书/a.gc")).ok());
        // Listing unchanged: nothing was created or removed inside the target.
        EXPECT_EQ(listing(), before) << "nothing was written or deleted through the link";
        EXPECT_EQ(temp.read("elsewhere/keep.txt"), "someone else's file");
        // Clears whichever form the case left at the work folder's place, a link or a real folder,
        // before the next case plants its own.
        QFile::remove(temp.file("书/dzs"));
        QDir(temp.file("书/dzs")).removeRecursively();
    }
}

// No files are needed here: these paths are derived from the book path alone.
TEST(BookSessionPaths, DeriveFolderAndWorkFolder)
{
    BookSession book;
    book.setBookPath(QStringLiteral("/home/u/书/a.gc"));
    EXPECT_EQ(book.bookDir(), QStringLiteral("/home/u/书"));
    // The work folder is dzs beside the book, given with a trailing slash. Page n is yeN.jpg, and
    // its pristine copy is yeNW.jpg.
    EXPECT_EQ(book.workDir(), QStringLiteral("/home/u/书/dzs/"));
    EXPECT_EQ(book.pagePath(3), QStringLiteral("/home/u/书/dzs/ye3.jpg"));
    EXPECT_EQ(book.pristinePath(3), QStringLiteral("/home/u/书/dzs/ye3W.jpg"));

    // For a book at the root the folder part is empty, yet the work folder still starts with a
    // slash, so it lands at the root.
    book.setBookPath(QStringLiteral("/a.gc"));
    EXPECT_EQ(book.bookDir(), QString());
    EXPECT_EQ(book.workDir(), QStringLiteral("/dzs/"));
}


// Opening and closing a book for editing and for reading, with its work folder.
class BookSessionOpening : public ::testing::Test {
protected:
    QString bookPath() const { return temp.file(QStringLiteral("书/a.gc")); }
    QString workFolder() const { return temp.file(QStringLiteral("书/dzs")); }
    void makeBookThere(int lastPage)
    {
        // Each book sits in its own subfolder, so the work folder and the .hidden list are made
        // there and not in the temporary root.
        QDir().mkpath(temp.file(QStringLiteral("书")));
        makeBook(bookPath(), lastPage).reset();
    }

    TempFolder temp;
    BookSession book;
};

TEST_F(BookSessionOpening, ForEditingConnectsAndMakesTheWorkFolderThatClosingRemoves)
{
    makeBookThere(2);
    ASSERT_TRUE(book.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden,
                                    WorkFolderOwner::Use::Editing).ok());
    EXPECT_TRUE(book.hasBook());
    EXPECT_TRUE(book.file());
    EXPECT_TRUE(QFileInfo(workFolder()).isDir());
    // With WorkFolder::Hidden, the session writes a .hidden file beside the book that lists the
    // work folder's name.
    EXPECT_EQ(temp.read(QStringLiteral("书/.hidden")), QByteArray("dzs\n"));

    ExtractReport report;
    // readPageCount is what fills lastPage(), and it is called before the pages are extracted.
    ASSERT_TRUE(book.readPageCount().ok());
    EXPECT_EQ(book.lastPage(), 2);
    ASSERT_TRUE(book.extractForEditing(report).ok());
    // After extraction, each page and its pristine copy hold the same stored bytes.
    for (int page = 0; page <= 2; ++page) {
        EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye%1.jpg").arg(page)), pageBytes(page));
        EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye%1W.jpg").arg(page)), pageBytes(page));
    }

    // close deletes the work folder and drops the connection but leaves the book file in place.
    book.close();
    EXPECT_FALSE(QFileInfo::exists(workFolder()));
    EXPECT_FALSE(book.hasBook());
    EXPECT_FALSE(book.file());
    EXPECT_TRUE(QFileInfo(bookPath()).isFile()) << "the book file stays";
}

// The work folder records who holds it, so that a second session of the book elsewhere, or a
// later run, can tell a folder in use from one left behind.
TEST_F(BookSessionOpening, ForEditingRecordsTheOwnerAndRefusesAFolderAnotherProcessHolds)
{
    makeBookThere(1);
    ASSERT_TRUE(book.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden,
                                    WorkFolderOwner::Use::Editing)
                    .ok());
    // The record written on opening names this process, the use and the book's file name.
    std::optional<WorkFolderOwner> owner = ReadWorkFolderOwner(book.workDir());
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->isThisProcess());
    EXPECT_EQ(owner->use, WorkFolderOwner::Use::Editing);
    EXPECT_EQ(owner->bookName, QFileInfo(bookPath()).fileName());
    // This process may open its own book again.
    ASSERT_TRUE(book.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden,
                                    WorkFolderOwner::Use::Editing)
                    .ok());

    // Another process takes the folder over once this one has let go of the book.
    book.forget();
    // A long-lived real process gives the record a live process id that is not this one.
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("infinity")});
    ASSERT_TRUE(other.waitForStarted(-1));
    // Writes a record as that process would: its id, its start time as WorkFolderOwner reports it,
    // and the use. The record names no book, which the expected message below depends on.
    temp.write(QStringLiteral("书/dzs/.owner"), QStringLiteral("%1 %2 editing\n").arg(other.processId()).arg(WorkFolderOwner::process(other.processId(), WorkFolderOwner::Use::Editing).startTime).toLatin1());
    // A page belonging to the other editor, which must survive both refused opens.
    temp.write(QStringLiteral("书/dzs/ye0.jpg"), "the other editor's page");
    BookSession second;
    const Status refused = second.openForEditing(bookPath(), BookSession::LockCheck::Check,
                                                 BookSession::WorkFolder::Hidden, WorkFolderOwner::Use::Editing);
    EXPECT_EQ(refused.message(), QStringLiteral("这个文件夹里有一本书正在编辑，同一个文件夹里的书一次只能编辑一本。"))
        << "a record that names no book";
    EXPECT_FALSE(second.hasBook());
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye0.jpg")), "the other editor's page");
    // Reading the book would write its pages over the other editor's.
    EXPECT_FALSE(second.openForReading(bookPath()).ok());
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye0.jpg")), "the other editor's page");

    // Once that process is gone, its record is stale and the folder can be taken over.
    other.kill();
    // Waiting until the process has finished makes sure it is gone before the folder is tried
    // again.
    other.waitForFinished(-1);
    // The record is the same one, but it now names a dead process, so the open succeeds and writes
    // a record for this process.
    ASSERT_TRUE(second.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden,
                                      WorkFolderOwner::Use::Editing)
                    .ok());
    owner = ReadWorkFolderOwner(second.workDir());
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->isThisProcess());
}

// A save that was cut off leaves its copy of the whole book beside it; the next session of the
// book removes it.
TEST_F(BookSessionOpening, ForEditingRemovesTheCopyACutOffSaveLeft)
{
    makeBookThere(1);
    // This book's leftover copy is named by SaveCopyPathOf. A copy with another name, standing for
    // another book, is written beside it.
    const QString leftover = SaveCopyPathOf(bookPath());
    temp.write(QStringLiteral("书/") + QFileInfo(leftover).fileName(), "half a book");
    temp.write(QStringLiteral("书/.fv-0123456789ab.saving"), "another book's copy");
    ASSERT_TRUE(book.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden,
                                    WorkFolderOwner::Use::Editing)
                    .ok());
    // Only this book's copy is removed; the other copy stays.
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(temp.file(QStringLiteral("书/.fv-0123456789ab.saving"))));
}

TEST_F(BookSessionOpening, AShownWorkFolderIsNotListedAsHidden)
{
    makeBookThere(0);
    ASSERT_TRUE(book.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Shown,
                                    WorkFolderOwner::Use::Editing).ok());
    EXPECT_TRUE(QFileInfo(workFolder()).isDir());
    // With WorkFolder::Shown the folder is still made, but no .hidden file is written.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("书/.hidden"))));
}

TEST_F(BookSessionOpening, ARefusedBookLeavesAnEmptySessionAndNoFolder)
{
    makeBookThere(1);
    // Changes the edit lock from the 9999 that makeBook writes, so an open with LockCheck::Check
    // refuses this book as locked.
    execOnBookFile(bookPath(), "UPDATE bianji SET bianji = '1111'");
    // A file with the book extension that holds no database.
    temp.write(QStringLiteral("书/not a book.gc"), "no database");
    struct {
        QString path;
        BookSession::LockCheck check;
        bool locked;
    } cases[] = {{bookPath(), BookSession::LockCheck::Check, true},
                 {temp.file(QStringLiteral("书/not a book.gc")), BookSession::LockCheck::Ignore, false},
                 {temp.file(QStringLiteral("书/missing.gc")), BookSession::LockCheck::Ignore, false}};
    for (const auto& c : cases) {
        // Starts locked at the opposite of the expected value, so an unchanged flag cannot pass
        // the check.
        bool locked = !c.locked;
        const Status s = book.openForEditing(c.path, c.check, BookSession::WorkFolder::Hidden,
                                             WorkFolderOwner::Use::Editing, &locked);
        EXPECT_FALSE(s.ok()) << c.path.toStdString();
        EXPECT_FALSE(s.message().isEmpty());
        EXPECT_EQ(locked, c.locked) << c.path.toStdString();
        if (c.locked) {
            EXPECT_EQ(s.message(), QStringLiteral("该书不允许编辑!"));
        }
        EXPECT_FALSE(book.hasBook());
        EXPECT_FALSE(book.file());
        // No refused case may leave a work folder behind.
        EXPECT_FALSE(QFileInfo::exists(workFolder())) << c.path.toStdString();
    }

    // With LockCheck::Ignore, the same locked book opens.
    ASSERT_TRUE(book.openForEditing(bookPath(), BookSession::LockCheck::Ignore, BookSession::WorkFolder::Hidden,
                                    WorkFolderOwner::Use::Editing).ok())
        << "a locked book opens when its lock is not checked (a new book from the template)";
}

TEST_F(BookSessionOpening, ForReadingClaimsAnEmptiedFolderForThePagesAndAFailureKeepsNothingOpen)
{
    makeBookThere(3);
    // A separate folder for the reader. Its dzs holds pages a dead reader left, including ye9,
    // which lies past this book's last page.
    const QString own = temp.file(QStringLiteral("reader"));
    temp.write(QStringLiteral("reader/dzs/ye2.jpg"), "a page a reader that died left");
    temp.write(QStringLiteral("reader/dzs/ye9.jpg"), "another");
    // Opening for reading with its own folder clears the old pages there and writes none up front;
    // pages are written when they are asked for.
    ASSERT_TRUE(book.openForReading(bookPath(), own).ok());
    EXPECT_EQ(book.lastPage(), 3);
    EXPECT_TRUE(book.pagesWrittenOnDemand());
    EXPECT_EQ(book.workDir(), own + QStringLiteral("/dzs/"));
    EXPECT_EQ(QDir(book.workDir()).entryList({QStringLiteral("*.jpg")}, QDir::Files), QStringList())
        << "no page stands for this book's before it is written";
    const std::optional<WorkFolderOwner> owner = ReadWorkFolderOwner(book.workDir());
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->isThisProcess());
    EXPECT_EQ(owner->use, WorkFolderOwner::Use::Reading);
    EXPECT_FALSE(QFileInfo::exists(workFolder())) << "nothing beside the book";

    temp.write(QStringLiteral("书/not a book.gc"), "no database");
    // A failed second open also drops the first book, leaving no book, no file and no on-demand
    // writing.
    EXPECT_FALSE(book.openForReading(temp.file(QStringLiteral("书/not a book.gc"))).ok());
    EXPECT_FALSE(book.hasBook());
    EXPECT_FALSE(book.file());
    EXPECT_FALSE(book.pagesWrittenOnDemand());
}

TEST_F(BookSessionOpening, SavingStoresTheWorkFolderPagesAndNeedsAConnection)
{
    // Without an open book, saving fails.
    EXPECT_FALSE(book.save().ok()) << "no book open";
    makeBookThere(1);
    ASSERT_TRUE(book.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden,
                                    WorkFolderOwner::Use::Editing).ok());
    ASSERT_TRUE(book.readPageCount().ok());
    ExtractReport report;
    ASSERT_TRUE(book.extractForEditing(report).ok());
    // Only ye1 is rewritten in the work folder, so page 0 keeps its stored bytes after the save.
    temp.write(QStringLiteral("书/dzs/ye1.jpg"), "changed page");

    ASSERT_TRUE(book.save().ok());
    const QList<QByteArray> stored = storedPages(*book.file());
    EXPECT_EQ(stored, (QList<QByteArray>{pageBytes(0), QByteArray("changed page")}));
}

TEST_F(BookSessionOpening, SavingChangedPagesStoresOnlyThoseAndNeedsAConnection)
{
    // Before any book is opened, this fails with the same message as a whole save.
    const Status notOpen = book.saveChangedPages({0});
    EXPECT_FALSE(notOpen.ok());
    EXPECT_EQ(notOpen.message(), book.save().message()) << "the same message as a whole save";
    makeBookThere(2);
    ASSERT_TRUE(book.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden,
                                    WorkFolderOwner::Use::Editing).ok());
    ASSERT_TRUE(book.readPageCount().ok());
    ExtractReport report;
    ASSERT_TRUE(book.extractForEditing(report).ok());
    // Page 2 changed in the folder but not listed: it is not stored.
    temp.write(QStringLiteral("书/dzs/ye1.jpg"), "changed page");
    temp.write(QStringLiteral("书/dzs/ye2.jpg"), "not listed");
    temp.write(QStringLiteral("书/dzs/ye3.jpg"), "added page");
    // Page 3 is not in the book yet; raising lastPage to 3 lets saveChangedPages add it. Page 2
    // keeps its old bytes because it is not listed.
    book.setLastPage(3);

    ASSERT_TRUE(book.saveChangedPages({1, 3}).ok());
    EXPECT_EQ(storedPages(*book.file()),
              (QList<QByteArray>{pageBytes(0), QByteArray("changed page"), pageBytes(2), QByteArray("added page")}));
    qint16 lastPage = -1;
    // The stored last page follows the session's new value.
    ASSERT_TRUE(book.file()->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 3);
}



// A book longer than those written at once opens with its pages written on a thread. Paused
// here, the thread writes only the pages someone waits for, so a test sees pages not written
// yet without timing anything.
class LongBookOpening : public BookSessionOpening {
protected:
    // Twenty pages past the number written at once, so some pages are left for the background
    // thread.
    static constexpr int kLastPage = BookSession::kPagesWrittenAtOnce + 20;

    void open(bool paused = true)
    {
        makeBookThere(kLastPage);
        // Pausing is set before the open, which is when the background writing starts.
        book.pages().pauseBackgroundWriting(paused);
        ASSERT_TRUE(book.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden,
                                        WorkFolderOwner::Use::Editing)
                        .ok());
        // A whole book reports no problem and pages as stored.
        const BookSession::EditorPages pages = book.extractPagesForEditor();
        EXPECT_EQ(pages.problem, QString());
        EXPECT_TRUE(pages.asStored);
        EXPECT_EQ(book.lastPage(), kLastPage);
    }
    // For example, pageFile("ye%1.jpg", 5) gives the path of 书/dzs/ye5.jpg.
    QString pageFile(const QString& name, int page) const
    {
        return temp.file(QStringLiteral("书/dzs/") + name.arg(page));
    }
};

TEST_F(LongBookOpening, WritesAPageAskedForOutOfTurnWithItsPristineCopy)
{
    open();
    // kLastPage - 3 is 17 pages past those written at once, so with the thread paused it is not
    // written yet.
    const int far = kLastPage - 3;
    EXPECT_FALSE(book.pages().pageWritten(far));
    EXPECT_FALSE(QFileInfo::exists(pageFile(QStringLiteral("ye%1.jpg"), far)));
    // ensurePage writes the page asked for and its pristine copy even while paused, and returns
    // once they are written.
    ASSERT_TRUE(book.pages().ensurePage(far).ok());
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye%1.jpg").arg(far)), pageBytes(far));
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye%1W.jpg").arg(far)), pageBytes(far));
    EXPECT_FALSE(book.pages().pageWritten(far + 1)) << "only the page waited for";
    EXPECT_FALSE(QFileInfo::exists(pageFile(QStringLiteral("ye%1.jpg"), far + 1)));
}

TEST_F(LongBookOpening, SavingRightAfterOpeningStoresEveryPageAsItWas)
{
    open();
    // The last page is still unwritten when save is called, so save must get every page written
    // before storing; afterwards each stored page matches the original.
    ASSERT_FALSE(book.pages().pageWritten(kLastPage));
    const Status saved = book.save();
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_TRUE(book.pages().pageWritten(kLastPage));
    std::unique_ptr<BookFile> file;
    ASSERT_TRUE(BookFile::open(bookPath(), DefaultBookPassword(), file).ok());
    const QList<QByteArray> pages = storedPages(*file);
    ASSERT_EQ(pages.size(), kLastPage + 1);
    for (int page = 0; page <= kLastPage; ++page)
        EXPECT_EQ(pages[page], pageBytes(page)) << page;
    // Once every page has been written, the file listing pages still to come is gone.
    EXPECT_FALSE(QFileInfo::exists(PagesStillToComeFile(workFolder() + QLatin1Char('/'))))
        << "every page is written: recovery needs nothing of the book";
}

TEST_F(LongBookOpening, RowsTheBookLacksAreToldAtOnceAndTheirPagesComeBlank)
{
    // Raises the stored last page by two, so the book claims two pages it has no rows for.
    makeBookThere(kLastPage);
    {
        std::unique_ptr<BookFile> file;
        ASSERT_TRUE(BookFile::open(bookPath(), DefaultBookPassword(), file).ok());
        // The direct connection closes at the end of this block, before the session opens the
        // book.
        ASSERT_TRUE(file->writeLastPage(kLastPage + 2).ok());
    }
    book.pages().pauseBackgroundWriting(true);
    ASSERT_TRUE(book.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden,
                                    WorkFolderOwner::Use::Editing)
                    .ok());
    const BookSession::EditorPages pages = book.extractPagesForEditor();
    ExtractReport expected;
    // The expected report has kLastPage + 1 stored pages and the two missing pages as blanks, and
    // its damage message must be the problem reported.
    expected.storedPages = kLastPage + 1;
    expected.blankPages = {kLastPage + 1, kLastPage + 2};
    EXPECT_EQ(pages.problem, expected.damageMessage());
    EXPECT_FALSE(pages.asStored) << "the first save mends the book";
    EXPECT_FALSE(book.pages().pageWritten(kLastPage + 2));
    ASSERT_TRUE(book.pages().ensureAllPages().ok());
    // The missing pages come as BlankPageJpeg for both the page and its pristine copy, while a
    // real page keeps its bytes.
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye%1.jpg").arg(kLastPage + 2)), BlankPageJpeg());
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye%1W.jpg").arg(kLastPage + 2)), BlankPageJpeg());
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye%1.jpg").arg(kLastPage)), pageBytes(kLastPage));
}

// Paused, the thread waits between pages; running, it is writing when the book closes.
class LongBookClosing : public LongBookOpening, public ::testing::WithParamInterface<bool> {};

TEST_P(LongBookClosing, LeavesNoWorkFolderAndNoWritingBehind)
{
    // The parameter true opens with the thread paused; false lets it run.
    open(GetParam());
    book.close();
    EXPECT_FALSE(QFileInfo::exists(workFolder()));
    // Right after close, no background writing remains.
    EXPECT_FALSE(book.pages().writingInBackground());
    EXPECT_FALSE(book.hasBook());
    EXPECT_TRUE(QFileInfo(bookPath()).isFile());
}

// Runs the closing test once with false and once with true.
INSTANTIATE_TEST_SUITE_P(Paused, LongBookClosing, ::testing::Bool());

TEST_F(LongBookOpening, APageThatCannotBeWrittenIsToldAndSavingTheBookIsRefused)
{
    open();
    QStringList told;
    // Collects every message the background-failure signal carries; processEvents below lets any
    // queued delivery arrive before the list is checked.
    QObject::connect(&book.pages(), &PageStore::backgroundWritingFailed,
                     [&](const QString& problem) { told << problem; });
    const int blocked = kLastPage - 1;
    // A folder where the page file goes: no page can be written there.
    ASSERT_TRUE(QDir().mkpath(pageFile(QStringLiteral("ye%1.jpg"), blocked)));
    const Status written = book.pages().ensurePage(blocked);
    ASSERT_FALSE(written.ok());
    EXPECT_FALSE(written.message().isEmpty());
    QCoreApplication::processEvents();
    // The failure is told once, with the same message ensurePage returned.
    EXPECT_EQ(told, QStringList{written.message()});
    // ensureAllPages reports the same failure again.
    EXPECT_EQ(book.pages().ensureAllPages().message(), written.message());
    // Saving is refused, and the book file still holds all kLastPage + 1 pages.
    EXPECT_FALSE(book.save().ok());
    std::unique_ptr<BookFile> file;
    ASSERT_TRUE(BookFile::open(bookPath(), DefaultBookPassword(), file).ok());
    EXPECT_EQ(storedPages(*file).size(), kLastPage + 1) << "the book keeps its pages";
}

} // namespace
