/*
 * Tests how the reader starts on its own. ReaderBookPath picks a book from the arguments or from
 * beside the program. StartStandaloneReader shows that book, or an empty window with a reason. The
 * built reader program is also run as a child process, to see it write its own work folder and
 * remove it when asked to end.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "bookstore/booksession.h"
#include "reader/openreader.h"
#include "reader/pageflipview.h"
#include "reader/readerbook.h"
#include "reader/readerwindow.h"
#include "tests/reader/readerfixture.h"
#include "tests/support/fakeservices.h"

namespace {

TEST(ReaderBookPath, TakesTheGivenBookElseTheFirstBookBesideTheProgram)
{
    TempFolder temp;
    const QString folder = temp.file(QStringLiteral("出版"));
    // a.gc is chosen although b.gc is written first. The .exe, notes.txt, c.gc.bak and the folder
    // named 0.gc are passed over.
    for (const char* name : {"读书器.exe", "b.gc", "a.gc", "c.gc.bak", "notes.txt"})
        temp.write(QStringLiteral("出版/") + QString::fromUtf8(name), "x");
    QDir().mkpath(temp.file(QStringLiteral("出版/0.gc")));  // a folder, not a book

    EXPECT_EQ(ReaderBookPath({}, folder), folder + QStringLiteral("/a.gc"));
    // A given argument is taken as it is, even when no such file exists. A relative one is
    // resolved against the current directory, which is changed and then restored around the check.
    EXPECT_EQ(ReaderBookPath({temp.file(QStringLiteral("x/其他.gc"))}, folder), temp.file(QStringLiteral("x/其他.gc")));
    const QString current = QDir::currentPath();
    QDir::setCurrent(temp.path());
    EXPECT_EQ(ReaderBookPath({QStringLiteral("rel.gc")}, folder), temp.file(QStringLiteral("rel.gc")));
    QDir::setCurrent(current);
    // A folder with no book, here one that does not exist, yields an empty path.
    EXPECT_EQ(ReaderBookPath({}, temp.file(QStringLiteral("x"))), QString()) << "no book anywhere";
}

class StandaloneReader : public ReaderTest {};

TEST_F(StandaloneReader, ShowsTheBookFromItsCoverAndOwnsTheProgram)
{
    const QString book = makeBookIn(QStringLiteral("出版"), 4);
    // A last page of 4 gives five pages. The standalone start registers the session-end watch
    // once.
    ASSERT_TRUE(StartStandaloneReader(session, windows, watchSessionEnd, book).ok());
    EXPECT_EQ(sessionEndWatches, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reader()));
    EXPECT_TRUE(reader()->book().ownsProgram());
    EXPECT_TRUE(session.bookPath().isEmpty()) << "the reader's book is its own";
    PageFlipView& view = *reader()->pageView();
    EXPECT_EQ(view.pageCount(), 5);
    EXPECT_EQ(view.spread(), (Spread{-1, 0}));
    EXPECT_EQ(pageAt(view, rightSpot(view)), 0);
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("出版/dzs")))) << "nothing written beside the book";
}

TEST_F(StandaloneReader, WithoutABookItShowsEmptySaysWhyAndItsExitEndsTheProgram)
{
    // Even when the start fails, a window with zero pages is shown, and its Command4 ends the
    // program.
    const Status s = StartStandaloneReader(session, windows, watchSessionEnd, QString());
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.message().isEmpty());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reader()));
    EXPECT_EQ(reader()->pageView()->pageCount(), 0);
    QTest::mouseClick(reader()->findChild<QWidget*>(QStringLiteral("Command4")), Qt::LeftButton);
    EXPECT_EQ(programEnds, 1);
}

// The reader program as a published book carries it: "读书器.exe" beside the book, started
// from somewhere else. It opens the book in a work folder of its own in the program folder,
// and a request to end (as at log-off) removes that folder again.
TEST(ReaderProgram, StartedBesideAPublishedBookShowsItAndTidiesUpWhenAskedToEnd)
{
    TempFolder temp;
    const QString published = temp.file(QStringLiteral("出版"));
    makeTestBook(published + QStringLiteral("/书一.gc"), 3);
    const QString program = published + QStringLiteral("/读书器.exe");
    // The built reader is copied beside the book under the published name, so with no arguments it
    // finds 书一.gc beside itself.
    ASSERT_TRUE(QFile::copy(QStringLiteral(FOLVENN_READER_PROGRAM), program));
    // A copy may lack the execute bit, so owner execute is set before starting.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);

    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // offscreen lets the child run without a display. FOLVENN_HOME points the program folder at
    // the temporary one, where the test looks for reader-* folders.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FOLVENN_HOME"), temp.programFolder());
    reader.setProcessEnvironment(environment);
    // The working directory is the temporary root, not the published folder, so the book is found
    // beside the program rather than in the current directory.
    reader.setWorkingDirectory(temp.path());
    reader.start(program, {});
    ASSERT_TRUE(reader.waitForStarted(-1));

    // However long a busy machine takes to start it: a reader that ends is no longer waited for.
    QByteArray count;
    while (count.isEmpty() && reader.state() == QProcess::Running) {
        QTest::qWait(50);
        for (const QString& own : QDir(temp.programFolder()).entryList({QStringLiteral("reader-*")}, QDir::Dirs))
            count = fileBytes(temp.programFolder() + QLatin1Char('/') + own + QStringLiteral("/dzs/test.txt"));
    }
    // hao=4 matches a book whose last page is 3.
    EXPECT_EQ(count, QByteArray("\xEF\xBB\xBFhao=4"));
    EXPECT_FALSE(reader.waitForFinished(1000)) << "it stays up: " << reader.readAllStandardError().toStdString();
    EXPECT_EQ(reader.state(), QProcess::Running);

    // QProcess::terminate asks the process to end rather than killing it. Exit code 0 with no
    // reader-* folder left shows the request was handled by tidying up.
    reader.terminate();
    ASSERT_TRUE(reader.waitForFinished(-1));
    EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(reader.exitCode(), 0);
    EXPECT_TRUE(QDir(temp.programFolder()).entryList({QStringLiteral("reader-*")}, QDir::Dirs).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(published + QStringLiteral("/dzs")));
}

} // namespace
