/*
 * Tests the page editor window through the EditorTest fixture. They cover the six guide labels
 * that toggleGuides shows and hides, the guides' colour and their drag along one axis, moving the
 * window by dragging bare artwork, and the quit button. Each test opens a book first. Tests that
 * drag show the window and wait until it is exposed before sending pointer events through Pointer,
 * because the positions they check come from the shown window.
 */
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "bookstore/booksession.h"
#include "editor/pageeditorwindow.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/pointer.h"
#include "widgets/picturebox.h"

namespace {

// The object names of the six guides; toggling is expected to show or hide all of them together.
const char* const kGuides[] = {"Label3", "Label4", "Label5", "Label6", "Label7", "Label8"};

class Guides : public EditorTest {
protected:
    // Finds the guide by object name among the page view's children and dereferences the result,
    // so the name must exist there.
    QLabel& guide(const char* name) { return *pageView().findChild<QLabel*>(QString::fromLatin1(name)); }
};

TEST_F(Guides, ToggleShowsAllSixThenHidesAllSix)
{
    openBook(1);
    form->toggleGuides();
    for (const char* name : kGuides)
        EXPECT_FALSE(guide(name).isHidden()) << name;
    form->toggleGuides();
    for (const char* name : kGuides)
        EXPECT_TRUE(guide(name).isHidden()) << name;
}

TEST_F(Guides, AreRedAndLieOverThePage)
{
    openBook(1);
    form->toggleGuides();
    const QImage shown = pageView().grab().toImage();
    // Label3 is sampled at (100, 25) and Label4 at (34, 200), in the page view's coordinates;
    // (100, 200) lies on neither guide, so it must not be pure red.
    EXPECT_EQ(shown.pixelColor(100, 25), QColor(255, 0, 0)) << "Label3";
    EXPECT_EQ(shown.pixelColor(34, 200), QColor(255, 0, 0)) << "Label4";
    EXPECT_NE(shown.pixelColor(100, 200), QColor(255, 0, 0));
}

// Label5 and Label6 start beyond the page view's right edge, out of the pointer's reach.
TEST_F(Guides, FollowADragAlongOneAxisOnly)
{
    openBook(1);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->toggleGuides();
    for (const char* name : {"Label3", "Label4", "Label7", "Label8"}) {
        QLabel& label = guide(name);
        // A guide wider than it is tall is a horizontal line, so it may only move up or down.
        const bool horizontal = label.width() > label.height();
        const QPoint start = label.pos();
        Pointer pointer(form);
        pointer.press(label.mapTo(form, QPoint(2, 2)));
        pointer.moveBy(QPoint(9, 14));
        pointer.moveBy(QPoint(-4, 6));
        // The pointer travels (9 − 4, 14 + 6) = (5, 20). A horizontal guide ends with x 0 and y
        // start + 20; a vertical one ends with y 0 and x start + 5.
        const QPoint expected = horizontal ? QPoint(0, start.y() + 20) : QPoint(start.x() + 5, 0);
        EXPECT_EQ(label.pos(), expected) << name;

        pointer.release();
        // A move after the release must leave the guide where the drag left it.
        pointer.moveBy(QPoint(30, 30));
        EXPECT_EQ(label.pos(), expected) << name << " after the release";
    }
    EXPECT_EQ(form->pos(), QPoint(10, 10)) << "a guide's drag never moves the window";
}

TEST_F(EditorTest, WindowMovesWhenItsArtworkIsDraggedAndNotByAButton)
{
    openBook(1);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QPoint start = form->pos();

    Pointer onButton(form);
    // A drag that starts on a button must not move the window.
    onButton.press(form->findChild<QPushButton*>(QStringLiteral("Command28"))->geometry().center());
    onButton.moveBy(QPoint(40, 30));
    onButton.release();
    EXPECT_EQ(form->pos(), start);

    // Any place no control covers is artwork.
    QPoint bare(form->width() - 6, 6);
    // Steps down from near the top-right corner, 5 pixels at a time, until no child widget is
    // under the point; the ASSERT below stops the test if the walk left the window.
    while (form->childAt(bare) && bare.y() < form->height())
        bare.ry() += 5;
    ASSERT_EQ(form->childAt(bare), nullptr);
    Pointer onArtwork(form);
    onArtwork.press(bare);
    onArtwork.moveBy(QPoint(40, 30));
    onArtwork.release();
    // The window moves by exactly the pointer's travel.
    EXPECT_EQ(form->pos(), start + QPoint(40, 30));
}

TEST_F(EditorTest, QuitDeletesTheWorkFolderAndEndsTheProgram)
{
    openBook(2);
    // The book file's bytes are kept so the test can show that quitting leaves them as they were.
    const QByteArray stored = fileBytes(bookPath());
    ASSERT_TRUE(QFileInfo(book.workDir()).isDir());

    click("Command6");

    // The work folder is expected under the temp file "dzs"; programEnds must count exactly one
    // request to end the program.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("dzs"))));
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(fileBytes(bookPath()), stored);
}

} // namespace
