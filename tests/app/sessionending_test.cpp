/*
 * Checks that, once EndProgramWhenSessionEnds has installed its watcher, a termination or hang-up
 * signal ends the program exactly once and removes the open book's dzs folder unless the editor
 * says its pages are to be kept. SetUp replaces the program end with a counter, and TearDown
 * deletes the watcher before restoring the handler. Each test must call watch() before deliver(),
 * which raises the signal in this process and waits for the counter to move.
 */
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

#include "app/sessionending.h"
#include "bookstore/booksession.h"
#include "bookstore/workfolder.h"
#include "platform/programend.h"
#include "platform/sessionendwatcher.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/eventually.h"
#include "tests/support/tempfolder.h"

namespace {

class SessionEnding : public ::testing::Test {
protected:
    void SetUp() override { SetProgramEndHandler([this] { ++programEnds; }); }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so tests that never call watch() tear down the
        // same way.
        delete watcher;
        SetProgramEndHandler({});
    }

    // The lambda captures this rather than a copy of keepPages, so the watcher sees the field's
    // value at the moment it asks.
    void watch() { watcher = EndProgramWhenSessionEnds(session, [this] { return keepPages; }); }

    // Delivers the signal the way the system does and lets the event loop act on it.
    // The watcher must exist first: it installs the handler that keeps the signal from killing us.
    void deliver(int signal)
    {
        ASSERT_TRUE(watcher);
        ASSERT_EQ(raise(signal), 0);
        // The wait stops at the first end; each test then checks that the count is exactly 1.
        ASSERT_EVENTUALLY_TRUE(programEnds > 0);
    }

    TempFolder temp;
    BookSession session;
    SessionEndWatcher* watcher = nullptr;
    int programEnds = 0;
    bool keepPages = false; // what the editor says about its work folder

};

class EndingSignal : public SessionEnding, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignal, DeletesTheOpenBooksWorkFolderAndEndsTheProgram)
{
    const QString bookPath = temp.file(QStringLiteral("书/a.gc"));
    QDir().mkpath(temp.file(QStringLiteral("书")));
    makeBook(bookPath, 1);
    session.setBookPath(bookPath);
    ASSERT_TRUE(PrepareWorkFolder(session.bookDir(), true));
    temp.write(QStringLiteral("书/dzs/ye0.jpg"), "unsaved page");
    // A second dzs under home, with its own page, must survive to show that only the folder beside
    // the open book is removed.
    temp.write(QStringLiteral("home/dzs/ye0.jpg"), "the reader's page");
    watch();

    deliver(GetParam());

    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("书/dzs"))));
    EXPECT_TRUE(QFileInfo(bookPath).isFile()) << "the book file stays";
    EXPECT_TRUE(QFileInfo(temp.file(QStringLiteral("home/dzs"))).isDir()) << "only the open book's folder goes";
}

INSTANTIATE_TEST_SUITE_P(TermAndHangUp, EndingSignal, ::testing::Values(SIGTERM, SIGHUP));

TEST_F(SessionEnding, UnsavedPagesStayInTheWorkFolderForRecovery)
{
    const QString bookPath = temp.file(QStringLiteral("书/a.gc"));
    QDir().mkpath(temp.file(QStringLiteral("书")));
    makeBook(bookPath, 1);
    session.setBookPath(bookPath);
    ASSERT_TRUE(PrepareWorkFolder(session.bookDir(), true));
    temp.write(QStringLiteral("书/dzs/ye0.jpg"), "unsaved page");
    keepPages = true;
    watch();

    deliver(SIGTERM);

    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye0.jpg")), QByteArray("unsaved page"));
}

TEST_F(SessionEnding, WithNoBookOpenASignalEndsTheProgramAndDeletesNothing)
{
    const QString startFolder = QDir::currentPath();
    // Running from temp puts a dzs in the current folder, so a removal that lands in the working
    // folder when no book is open shows up as a lost file.
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    temp.write(QStringLiteral("dzs/keep"), "keep");
    temp.write(QStringLiteral("home/dzs/keep"), "keep");
    watch();

    deliver(SIGTERM);

    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(temp.read(QStringLiteral("dzs/keep")), QByteArray("keep"));
    EXPECT_EQ(temp.read(QStringLiteral("home/dzs/keep")), QByteArray("keep"));
    QDir::setCurrent(startFolder);
}

} // namespace
