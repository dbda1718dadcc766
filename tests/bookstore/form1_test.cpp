/*
 * Tests that Form1, built on demand through WindowOwner, stays hidden and holds its page surfaces
 * and page-number label, and that SIGTERM or SIGHUP ends the program through the program-end
 * handler. On the way out, only the open book's dzs work folder is deleted. The fixture clears the
 * shared Book, registers the Form1 factory and counts program ends instead of ending; TearDown
 * undoes all three. Form1 must be loaded before deliver raises a signal.
 */
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

#include "bookstore/form1.h"
#include "bookstore/booksession.h"
#include "bookstore/workfolder.h"
#include "platform/pagesize.h"
#include "platform/programend.h"
#include "platform/surface.h"
#include "platform/windowowner.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

namespace {

class HiddenWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears whatever book another test left open in the shared Book.
        Book().forget();
        // WindowOwner builds Form1 from this factory when a test first asks for the window.
        WindowOwner::registerWindow(QStringLiteral("Form1"), [] { return new Form1; });
        // Counts ends instead of ending, so the test process lives on to check what the handler
        // did.
        SetProgramEndHandler([this] { ++programEnds; });
    }

    void TearDown() override
    {
        // Dropping the windows gives each test a fresh Form1 and its own signal handling.
        WindowOwner::reset();
        SetProgramEndHandler({});
        Book().forget();
    }

    // Delivers the signal the way the system does and lets the event loop act on it.
    // Form1 must exist first: it installs the handler that keeps the signal from killing us.
    void deliver(int signal)
    {
        ASSERT_TRUE(WindowOwner::isLoaded(QStringLiteral("Form1")));
        ASSERT_EQ(raise(signal), 0);
        // qWaitFor keeps the event loop running until the handler has run or its default timeout
        // passes.
        ASSERT_TRUE(QTest::qWaitFor([this] { return programEnds > 0; })) << "the program did not end";
    }

    TempFolder temp;
    int programEnds = 0;
};

TEST_F(HiddenWindow, HoldsThePageCanvasesAndThePageNumberAndStaysHidden)
{
    // Returns the window built from the factory registered in SetUp.
    auto* form = WindowOwner::get<Form1>(QStringLiteral("Form1"));
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isVisible());

    const auto* pageCanvas = &form->PageCanvas();
    EXPECT_EQ(pageCanvas->objectName(), QStringLiteral("PageCanvas"));
    EXPECT_EQ(pageCanvas->size(), QSize(kPageWidth, kPageHeight));
    EXPECT_EQ(pageCanvas->ScaleMode(), Surface::Scale::Pixels);
    EXPECT_TRUE(pageCanvas->AutoRedraw());

    const auto* picture6 = &form->Picture6();
    EXPECT_EQ(picture6->objectName(), QStringLiteral("Picture6"));
    EXPECT_EQ(picture6->size(), QSize(265, 347));
    EXPECT_EQ(picture6->ScaleMode(), Surface::Scale::Twips);
    // ScaleWidth is in twips, taken here as 15 to a pixel: 265 * 15 = 3975.
    EXPECT_EQ(picture6->ScaleWidth(), 265 * 15);
    EXPECT_FALSE(picture6->AutoRedraw());

    // Found by object name, the label must be a real child and the very object the accessor
    // returns.
    const auto* label12 = form->findChild<QLabel*>(QStringLiteral("Label12"));
    ASSERT_EQ(label12, &form->Label12());
    EXPECT_EQ(label12->text(), QStringLiteral("0"));
}

// Each parameter is a signal number.
class EndingSignal : public HiddenWindow, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignal, DeletesTheOpenBooksWorkFolderAndEndsTheProgram)
{
    const QString bookPath = temp.file(QStringLiteral("书/a.gc"));
    // The book's folder must exist before makeBook writes the file into it.
    QDir().mkpath(temp.file(QStringLiteral("书")));
    makeBook(bookPath, 1);
    Book().setBookPath(bookPath);
    // Makes the book's work folder, which the checks below find at 书/dzs.
    ASSERT_TRUE(PrepareWorkFolder(Book().bookDir(), true));
    temp.write(QStringLiteral("书/dzs/ye0.jpg"), "unsaved page");
    // A second dzs folder elsewhere, which must survive.
    temp.write(QStringLiteral("home/dzs/ye0.jpg"), "the reader's page");
    // Loads Form1, which deliver requires.
    WindowOwner::window(QStringLiteral("Form1"));

    deliver(GetParam());

    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("书/dzs"))));
    EXPECT_TRUE(QFileInfo(bookPath).isFile()) << "the book file stays";
    EXPECT_TRUE(QFileInfo(temp.file(QStringLiteral("home/dzs"))).isDir()) << "only the open book's folder goes";
}

// Runs the test once for SIGTERM and once for SIGHUP.
INSTANTIATE_TEST_SUITE_P(TermAndHangUp, EndingSignal, ::testing::Values(SIGTERM, SIGHUP));

TEST_F(HiddenWindow, WithNoBookOpenASignalEndsTheProgramAndDeletesNothing)
{
    const QString startFolder = QDir::currentPath();
    // With the working folder at temp, a relative dzs would resolve to temp/dzs, which must be
    // kept.
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    temp.write(QStringLiteral("dzs/keep"), "keep");
    temp.write(QStringLiteral("home/dzs/keep"), "keep");
    WindowOwner::window(QStringLiteral("Form1"));

    deliver(SIGTERM);

    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(temp.read(QStringLiteral("dzs/keep")), QByteArray("keep"));
    EXPECT_EQ(temp.read(QStringLiteral("home/dzs/keep")), QByteArray("keep"));
    // Restores the working folder so later tests resolve paths as before.
    QDir::setCurrent(startFolder);
}

} // namespace
