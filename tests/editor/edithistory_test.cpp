/*
 * Tests EditHistory, the editor's undo and redo over page files, and PageFileStore, which keeps
 * copies of page files. The fixture gives a BookSession a book path in a temp folder and writes
 * page pictures and pristine copies through the session's page store, so the history learns of
 * each change from the store. start() sets the baseline, each record() turns the changes announced
 * since then into one step, and undo and redo put back page files, the last page number and
 * whether the book differs from its last save. The tests also check limits on the number of steps
 * and on the room their kept versions take, and the store's own folder from creation to removal.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "bookstore/booksession.h"
#include "bookstore/workfolder.h"
#include "editor/edithistory.h"
#include "editor/pagefilestore.h"
#include "platform/atomicfile.h"
#include "tests/support/tempfolder.h"

namespace {

// Page files written as the editor writes them: through the page store, whole, through a rename.
class EditHistoryTest : public ::testing::Test {
protected:
    EditHistoryTest()
    {
        QDir().mkpath(temp.file(QStringLiteral("dzs")));
        book.setBookPath(temp.file(QStringLiteral("book.gc")));
    }

    void write(int page, const QByteArray& bytes)
    {
        ASSERT_TRUE(book.pages().writeFile(page, PageStore::File::Picture, bytes).ok());
    }
    void writePristine(int page, const QByteArray& bytes)
    {
        ASSERT_TRUE(book.pages().writeFile(page, PageStore::File::Pristine, bytes).ok());
    }
    // Reads the page picture straight from disk and returns "(none)" when the file cannot be
    // opened, which no page written here contains.
    QByteArray page(int n) const
    {
        QFile file(book.pagePath(n));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    // A book of pages "p0" … "p<lastPage>", as the history starts from it.
    void startWith(int lastPage, bool saved = true)
    {
        book.setLastPage(qint16(lastPage));
        for (int n = 0; n <= lastPage; ++n) {
            write(n, "p" + QByteArray::number(n));
            writePristine(n, "p" + QByteArray::number(n));
        }
        // start must come after the pages are written so that they form the baseline; saved says
        // whether that baseline matches the saved book.
        history.start(saved);
    }

    TempFolder temp;
    BookSession book;
    EditHistory history{book};
};

TEST_F(EditHistoryTest, UndoAndRedoPutBackThePagesOfEachStepAndShowTheFirstPageThatChanged)
{
    startWith(3);
    write(2, "two, red");
    // The first step changes page 2 and the second changes pages 2 and 3; undoing the second shows
    // page 2, the lowest changed page, and puts page 3 back as it was.
    ASSERT_TRUE(history.record());
    write(2, "two, blue");
    write(3, "three, blue");
    ASSERT_TRUE(history.record());

    int shown = -1;
    ASSERT_TRUE(history.undo(shown).ok());
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(page(2), "two, red");
    EXPECT_EQ(page(3), "p3");
    ASSERT_TRUE(history.undo(shown).ok());
    EXPECT_EQ(page(2), "p2");
    EXPECT_FALSE(history.canUndo());

    ASSERT_TRUE(history.redo(shown).ok());
    ASSERT_TRUE(history.redo(shown).ok());
    EXPECT_EQ(page(2), "two, blue");
    EXPECT_EQ(page(3), "three, blue");
    EXPECT_FALSE(history.canRedo());
}

TEST_F(EditHistoryTest, NothingChangedIsNoStepAndANewStepDropsWhatCouldBeRedone)
{
    startWith(1);
    // Nothing has been written since start, so record makes no step.
    EXPECT_FALSE(history.record());
    write(1, "a");
    ASSERT_TRUE(history.record());
    int shown = 0;
    history.undo(shown);
    ASSERT_TRUE(history.canRedo());
    // Recording after an undo drops the undone step, so the next undo reverts only page 0 and page
    // 1 stays p1.
    write(0, "b");
    ASSERT_TRUE(history.record());
    EXPECT_FALSE(history.canRedo());
    history.undo(shown);
    EXPECT_EQ(page(0), "p0");
    EXPECT_EQ(page(1), "p1") << "the undone step stays undone";
}

TEST_F(EditHistoryTest, PageCountChangesAndPristineCopiesComeBackToo)
{
    startWith(1);
    // Growing from last page 1 to 3 and rewriting all four pages and their pristine copies is one
    // step; undoing it must restore the count, delete page 3's file and bring back the pristine
    // copies.
    book.setLastPage(3);
    for (int n = 0; n <= 3; ++n) {
        write(n, "flat");
        writePristine(n, "flat");
    }
    ASSERT_TRUE(history.record());

    int shown = -1;
    history.undo(shown);
    EXPECT_EQ(book.lastPage(), 1);
    EXPECT_EQ(page(0), "p0");
    EXPECT_FALSE(QFileInfo::exists(book.pagePath(3))) << "a page past the count goes with it";
    QFile pristine(book.pristinePath(1));
    ASSERT_TRUE(pristine.open(QIODevice::ReadOnly));
    EXPECT_EQ(pristine.readAll(), "p1");

    history.redo(shown);
    EXPECT_EQ(book.lastPage(), 3);
    EXPECT_EQ(page(3), "flat");
}

TEST_F(EditHistoryTest, UnsavedChangesFollowSavesUndoAndRedo)
{
    startWith(2);
    EXPECT_FALSE(history.unsavedChanges());
    write(1, "changed");
    history.record();
    EXPECT_TRUE(history.unsavedChanges());
    EXPECT_EQ(history.changedSinceSave(), QList<int>{1});

    int shown = 0;
    history.undo(shown);
    // Undoing back to the saved state clears unsaved changes; after markSaved the saved state
    // moves, so undoing again makes page 1 differ from the saved book.
    EXPECT_FALSE(history.unsavedChanges()) << "back where the book was saved";
    history.redo(shown);
    EXPECT_TRUE(history.unsavedChanges());

    history.markSaved();
    EXPECT_FALSE(history.unsavedChanges());
    EXPECT_EQ(history.changedSinceSave(), QList<int>{});
    history.undo(shown);
    EXPECT_TRUE(history.unsavedChanges()) << "the saved book has the change";
    EXPECT_EQ(history.changedSinceSave(), QList<int>{1});
}

TEST_F(EditHistoryTest, AddedPagesCountAsChangedAndRecoveredPagesAreUnsavedUntilSaved)
{
    startWith(1);
    book.setLastPage(2);
    write(2, "new");
    history.record();
    EXPECT_EQ(history.changedSinceSave(), QList<int>{2});

    // Restarting with saved false leaves the saved content unknown, so changedSinceSave gives
    // nullopt rather than a list.
    history.start(false);
    EXPECT_TRUE(history.unsavedChanges());
    EXPECT_EQ(history.changedSinceSave(), std::nullopt) << "what the book holds is not known";
}

TEST_F(EditHistoryTest, ACommandsPageChangesAreOneStepLearntFromTheStoreWithoutLookingAtTheFolder)
{
    startWith(3);
    // Behind the store's back: the history never hears of it, so never looks at page 0.
    ASSERT_TRUE(WriteFileAtomically(book.pagePath(0), "around").ok());
    // One command: a page inserted before page 1 (pages 1 … 3 move up), then page 1 written.
    book.setLastPage(4);
    // Inserting shifts pages 1 … 3 up inside the store; together with the write to page 1 below,
    // this whole command becomes one step.
    ASSERT_TRUE(book.pages().insertPage(1, 4).ok());
    write(1, "inserted");
    ASSERT_TRUE(history.record());
    EXPECT_EQ(history.steps(), 1) << "the command is one step";
    EXPECT_FALSE(history.record()) << "nothing announced since";

    int shown = -1;
    ASSERT_TRUE(history.undo(shown).ok());
    // Undo shows page 1, the first page the command touched.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(book.lastPage(), 3);
    EXPECT_EQ(page(1), "p1");
    EXPECT_EQ(page(2), "p2");
    EXPECT_EQ(page(3), "p3");
    EXPECT_FALSE(QFileInfo::exists(book.pagePath(4)));
    EXPECT_EQ(page(0), "around") << "a page the store never announced was never looked at";
    EXPECT_FALSE(history.canUndo());

    ASSERT_TRUE(history.redo(shown).ok());
    EXPECT_EQ(book.lastPage(), 4);
    EXPECT_EQ(page(1), "inserted");
    EXPECT_EQ(page(2), "p1");
    EXPECT_EQ(page(4), "p3");
}

TEST_F(EditHistoryTest, KeepsAtMostTheStepsItsLimitAllows)
{
    // At most 5 steps, with a room limit of 1 << 30 bytes, too large to matter here.
    EditHistory limited(book, {5, 1 << 30});
    book.setLastPage(0);
    write(0, "0");
    limited.start(true);
    for (int n = 1; n <= 8; ++n) {
        write(0, QByteArray::number(n));
        limited.record();
    }
    EXPECT_EQ(limited.steps(), 5);
    int shown = 0;
    while (limited.canUndo())
        ASSERT_TRUE(limited.undo(shown).ok());
    // Eight records under a limit of five drop the steps for writes 1 … 3, so undoing every
    // remaining step ends at "3", not "0".
    EXPECT_EQ(page(0), "3");
    EXPECT_TRUE(limited.unsavedChanges()) << "the saved pages are still known after their step went";
}

TEST_F(EditHistoryTest, DropsTheOldestStepsWhenTheirPagesTakeTooMuchRoom)
{
    // At most 100 steps, but only 2500 bytes of kept versions.
    EditHistory limited(book, {100, 2500});
    book.setLastPage(0);
    write(0, QByteArray(1000, 'a'));
    limited.start(false);
    for (char c : {'b', 'c', 'd', 'e'}) {
        write(0, QByteArray(1000, c));
        limited.record();
    }
    // Only what the pages now do not hold counts: three older versions would be 3000 bytes.
    EXPECT_EQ(limited.steps(), 2);
    int shown = 0;
    limited.undo(shown);
    limited.undo(shown);
    // Two steps remain, d to e and c to d, whose older versions take 2000 bytes; two undos reach
    // c.
    EXPECT_EQ(page(0), QByteArray(1000, 'c'));
}

TEST(PageFileStore, KeepsAVersionThroughTheFileBeingReplacedAndPutsItBack)
{
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("ye0.jpg"));
    PageFileStore store(temp.file(QStringLiteral(".history")));
    ASSERT_TRUE(WriteFileAtomically(path, "first").ok());
    // An existing file gets a nonzero version, keeping the unchanged file again gives the same
    // version, and size reports its 5 bytes.
    const PageFileStore::Version first = store.keep(path);
    EXPECT_GT(first, 0);
    EXPECT_EQ(store.keep(path), first) << "the same file is the same version";
    EXPECT_EQ(store.size(first), 5);

    ASSERT_TRUE(WriteFileAtomically(path, "second").ok());
    const PageFileStore::Version second = store.keep(path);
    // After an atomic replace the file counts as a new version.
    EXPECT_NE(second, first);

    ASSERT_TRUE(store.restore(first, path));
    EXPECT_EQ(temp.read(QStringLiteral("ye0.jpg")), "first");
    EXPECT_EQ(store.keep(path), first) << "a restored file is known as its version";
    EXPECT_EQ(store.keep(temp.file(QStringLiteral("missing.jpg"))), 0);
    // Version 0, which a missing file gets, is restored by deleting the file.
    ASSERT_TRUE(store.restore(0, path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PageFileStore, StartsEmptyAndTakesItsFolderAway)
{
    TempFolder temp;
    // A leftover entry in .history must be cleared when a store is made over that folder.
    temp.write(QStringLiteral(".history/7"), "left by a session that ended");
    const QString path = temp.file(QStringLiteral("ye0.jpg"));
    ASSERT_TRUE(WriteFileAtomically(path, "page").ok());
    {
        PageFileStore store(temp.file(QStringLiteral(".history")));
        EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral(".history/7"))));
        store.keep(path);
        EXPECT_TRUE(QFileInfo::exists(temp.file(QStringLiteral(".history"))));
    }
    // Destroying the store removes .history, while the page file it kept stays as it is.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral(".history"))));
    EXPECT_EQ(temp.read(QStringLiteral("ye0.jpg")), "page");
}

} // namespace
