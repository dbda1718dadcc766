/*
 * Tests the reader window through the ReaderTest fixture. Each test makes a book file and opens it
 * from the start window, beside an editor, or through the reader's own buttons. It then checks the
 * files written into the work folder, the page view's count and spread, and whether the reader
 * owns the program. Buttons are found by object name and clicked directly. Fake dialogs hand out
 * queued answers, and fake message boxes record what was shown. A window must be exposed before
 * its page view is inspected. openInEditor must run before a preview, so the session already holds
 * a connection and the page files.
 */
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/booksession.h"
#include "bookstore/workfolder.h"
#include "widgets/helpbutton.h"
#include "reader/moviefolder.h"
#include "reader/openreader.h"
#include "reader/pageflipview.h"
#include "reader/readerbook.h"
#include "reader/readerwindow.h"
#include "tests/reader/readerfixture.h"
#include "tests/support/eventually.h"
#include "tests/support/fakeservices.h"
#include "tests/support/pointer.h"

namespace {

// Adds helpers for opening a book from the start window or beside an editor, and for the clean-up
// checks after exit.
class Reader : public ReaderTest {
protected:
    void click(const char* name) const
    {
        // ASSERT inside a void helper returns only from the helper, so the calling test goes on
        // after a missing button and reports the name given.
        auto* button = reader()->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
    }
    // Opens a book as the start window's "看书" does.
    void readFromStartWindow(const QString& bookPath)
    {
        // The watch callback lets the fixture count how often the reader takes the program over. A
        // failed status stops the helper before it waits for a window that never appears.
        const Status s = ReadBookFromStartWindow(session, windows, watchSessionEnd, bookPath);
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(reader()));
    }
    // The book open in an editor, as the editor's load leaves it, with a stand-in editor.
    QWidget* openInEditor(const QString& bookPath)
    {
        // Repeats the editor's load: connect, prepare the work folder, read the stored last page
        // and write pages 0 to lastPage into the book folder's dzs folder.
        session.setBookPath(bookPath);
        EXPECT_TRUE(session.connect().ok());
        EXPECT_TRUE(PrepareWorkFolder(session.bookDir(), true));
        qint16 lastPage = 0;
        EXPECT_TRUE(session.file()->readLastPage(lastPage).ok());
        session.setLastPage(lastPage);
        // The loop is inclusive, so a book made with last page 3 gets four page files. This
        // matches the hao=4 the preview test expects.
        for (int page = 0; page <= lastPage; ++page)
            temp.write(QFileInfo(bookPath).dir().dirName() + QStringLiteral("/dzs/") + PageFileName(page),
                       pageJpeg(page));
        // At 40,50 with width 451, the editor's right edge is at x 491, where the preview test
        // expects the reader to sit.
        editor = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        editor->setGeometry(40, 50, 451, 485);
        editor->show();
        // windows keeps only this raw pointer, while the fixture's unique_ptr keeps the widget
        // alive for the whole test.
        windows.pageEditor = editor.get();
        return editor.get();
    }
    // Folders the reader made for itself in the program folder.
    QStringList ownFolders() const
    {
        // Lists only directories whose names start with reader-, so a test can count the work
        // folders the reader made and see them gone after exit.
        return QDir(temp.programFolder()).entryList({QStringLiteral("reader-*")}, QDir::Dirs);
    }
    // Objects passed to deleteLater go only when the event loop handles their posted event.
    // Sending those events here lets a test check the reader is gone without spinning the loop.
    void finishDeferredDeletes() const { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<QWidget> editor;
};

// Builds the window directly, without a book, so only what the constructor lays out is checked.
TEST_F(Reader, LaysOutTheFourButtonsTheHelpPictureAndThePageView)
{
    ReaderWindow window(session, windows);
    ReaderWindow* form = &window;
    // At 15 twips per pixel, 9000 twips give 600 and 7275 twips give 485.
    EXPECT_EQ(form->size(), QSize(600, 485)) << "9000 × 7275 twips";
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    const struct {
        const char* name;
        const char* caption;
        QRect place;
    } buttons[] = {{"Command1", "打开书本文件", QRect(248, 448, 89, 25)},
                   {"Command2", "打开swf文件", QRect(344, 448, 81, 25)},
                   {"Command3", "重载", QRect(432, 448, 73, 25)},
                   {"Command4", "退出", QRect(512, 448, 73, 25)}};
    for (const auto& b : buttons) {
        auto* button = form->findChild<QPushButton*>(QString::fromLatin1(b.name));
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->geometry(), b.place) << b.name;
    }
    auto* image2 = form->findChild<HelpButton*>(QStringLiteral("Image2"));
    ASSERT_TRUE(image2);
    EXPECT_EQ(image2->geometry(), QRect(40, 448, 121, 25));
    ASSERT_TRUE(form->pageView());
    EXPECT_EQ(form->pageView()->objectName(), QStringLiteral("Flash"));
    EXPECT_EQ(form->pageView()->geometry(), QRect(13, 10, 575, 396));
}

// A book with ys1 = 5 read from the start window: its six pages, the page count after the
// byte-order mark and the book's movie lie side by side, and the reader owns the program.
TEST_F(Reader, ReadingFromTheStartWindowPutsPagesCountAndMovieSideBySide)
{
    // A last page of 5 means pages 0 to 5 are written, and the count in test.txt is 6.
    const QString book = makeBookIn(QStringLiteral("书"), 5);
    readFromStartWindow(book);

    const QString work = temp.file(QStringLiteral("书/dzs/"));
    EXPECT_EQ(session.workDir(), work);
    EXPECT_EQ(fileBytes(work + QStringLiteral("test.txt")), QByteArray("\xEF\xBB\xBFhao=6"));
    for (int page = 0; page <= 5; ++page)
        EXPECT_EQ(fileBytes(work + PageFileName(page)), pageJpeg(page)) << page;
    // No file for page 6, so writing stops at the last page.
    EXPECT_FALSE(QFileInfo::exists(work + PageFileName(6)));
    EXPECT_FALSE(QFileInfo::exists(work + PristineFileName(0))) << "reading needs no pristine copies";
    EXPECT_EQ(fileBytes(work + QStringLiteral("dedarudor.swf")), testMovie());

    EXPECT_TRUE(reader()->book().ownsProgram());
    EXPECT_EQ(sessionEndWatches, 1) << "it ends the program at the session's end";
    EXPECT_EQ(session.lastPage(), 5);
    EXPECT_EQ(reader()->book().lastPage(), 5);
    EXPECT_EQ(reader()->book().moviePath(), work + QStringLiteral("dedarudor.swf"));
    PageFlipView& view = *reader()->pageView();
    EXPECT_EQ(view.pageCount(), 6);
    // Spread {-1, 0} is the cover: an empty left side and page 0 on the right.
    EXPECT_EQ(view.spread(), (Spread{-1, 0}));
    EXPECT_EQ(pageAt(view, rightSpot(view)), 0);
}

TEST_F(Reader, ReadingFromTheStartWindowRefusesWhatIsNoBookAndLeavesNothingOpen)
{
    makeBookIn(QStringLiteral("books"), 1);
    temp.write(QStringLiteral("books/foreign.gc"), QByteArray(4096, 'x'));
    const struct {
        const char* name;
        bool told;
    } cases[] = {{"", false}, {"books/BOOK.GC", false}, {"books/foreign.gc", true}, {"books/missing.gc", true}};
    for (const auto& c : cases) {
        // An empty name becomes an empty QString rather than the temporary folder's own path.
        const QString path = *c.name ? temp.file(QString::fromUtf8(c.name)) : QString();
        const Status s = ReadBookFromStartWindow(session, windows, watchSessionEnd, path);
        EXPECT_FALSE(s.ok()) << c.name;
        EXPECT_EQ(s.message().isEmpty(), !c.told) << c.name;
        EXPECT_TRUE(session.bookPath().isEmpty()) << c.name;
        EXPECT_FALSE(session.file());
        EXPECT_EQ(sessionEndWatches, 0) << "the reader never took the program over";
        EXPECT_FALSE(reader()) << c.name;
    }
    // After all four refusals, no dzs folder may be left beside the real book.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("books/dzs"))));
}

// A long book shows at once: only the pages near the spread are written beside it, the
// others when they are turned to, and rows the book lacks are told as opening tells them.
TEST_F(Reader, ReadingALongBookFromTheStartWindowWritesItsPagesAsTheyComeNear)
{
    // The book holds pages 0 to 299, but its stored last page is raised to 301 below. Pages 300
    // and 301 therefore have no rows, yet the view counts 302 pages and the message names both.
    const QString path = makeBookIn(QStringLiteral("长"), 299);
    {
        // The block ends the BookFile's lifetime before the reader opens the same path.
        std::unique_ptr<BookFile> book;
        ASSERT_TRUE(BookFile::open(path, DefaultBookPassword(), book).ok());
        ASSERT_TRUE(book->writeLastPage(301).ok());
    }
    const QString work = temp.file(QStringLiteral("长/dzs/"));
    // The lambda lists the folder afresh on each call, so every count reflects that moment.
    const auto pageFiles = [&work] { return QDir(work).entryList({QStringLiteral("ye*.jpg")}, QDir::Files); };
    readFromStartWindow(path);

    PageFlipView& view = *reader()->pageView();
    EXPECT_EQ(view.pageCount(), 302);
    EXPECT_EQ(pageAt(view, rightSpot(view)), 0);
    // At most 10 page files right after opening means only pages near the cover were written.
    EXPECT_LE(pageFiles().size(), 10) << pageFiles().join(' ').toStdString();
    // The message about missing pages may come later, so the check polls until one is shown.
    ASSERT_EVENTUALLY_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown[0].contains(QStringLiteral("缺少的第 300、301 页已换成空白页")))
        << fakeMessages().shown[0].toStdString();

    // Page 201 is odd, so it is the left page of spread {201, 202}. The left spot is then compared
    // with 201 % 10, that is 1.
    view.goToPage(201);
    view.finishAnimation();
    ASSERT_EVENTUALLY_EQ(pageAt(view, leftSpot(view)), 201 % 10);
    EXPECT_EQ(fileBytes(work + PageFileName(201)), pageJpeg(201));
    // Fewer than 40 files after the cover and page 201 means pages far from both were never
    // written.
    EXPECT_LT(pageFiles().size(), 40) << "only pages near those read";

    // Exit of the owning reader removes the whole work folder, pages written on demand included.
    click("Command4");
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST_F(Reader, ReloadingTwiceKeepsOneViewShowingTheSameMovieFromTheCover)
{
    readFromStartWindow(makeBookIn(QStringLiteral("书"), 5));
    PageFlipView* view = reader()->pageView();
    // Turning off the cover first means the final {-1, 0} proves the reloads went back to the
    // cover.
    view->turnForward();
    view->finishAnimation();
    const QString movie = reader()->book().moviePath();

    click("Command3");
    click("Command3");

    // One page view, one Flash child and the same pointer show that reloading reuses the view
    // rather than adding another.
    EXPECT_EQ(reader()->findChildren<PageFlipView*>().size(), 1);
    EXPECT_EQ(reader()->findChildren<QWidget*>(QStringLiteral("Flash")).size(), 1);
    EXPECT_EQ(reader()->pageView(), view);
    EXPECT_EQ(reader()->book().moviePath(), movie);
    EXPECT_EQ(view->pageCount(), 6);
    EXPECT_EQ(view->spread(), (Spread{-1, 0}));
}

TEST_F(Reader, ExitOfTheReaderThatOwnsTheProgramDeletesTheWorkFolderAndEndsTheProgram)
{
    readFromStartWindow(makeBookIn(QStringLiteral("书"), 2));
    click("Command4");
    // programEnds counts the requests to end the program made by the reader that owns it.
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("书/dzs"))));
    EXPECT_TRUE(QFileInfo::exists(temp.file(QStringLiteral("书/book.gc"))));
}

TEST_F(Reader, PreviewShowsTheEditorsBookBesideItAndItsExitOnlyClosesTheReader)
{
    const QString book = makeBookIn(QStringLiteral("书"), 3);
    QWidget* editor = openInEditor(book);
    const BookFile* editorsConnection = session.file();

    // The preview uses the session's connection and the page files the editor left, and does not
    // take over the program.
    PreviewOpenBook(session, windows);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reader()));

    EXPECT_EQ(reader()->pos(), QPoint(40 + 451, 50)) << "against the editor's right edge";
    EXPECT_FALSE(reader()->book().ownsProgram());
    EXPECT_EQ(session.file(), editorsConnection) << "the editor keeps its connection";
    const QString work = temp.file(QStringLiteral("书/dzs/"));
    EXPECT_EQ(fileBytes(work + QStringLiteral("test.txt")), QByteArray("\xEF\xBB\xBFhao=4"));
    EXPECT_EQ(fileBytes(work + QStringLiteral("dedarudor.swf")), testMovie());
    EXPECT_EQ(pageAt(*reader()->pageView(), rightSpot(*reader()->pageView())), 0);
    EXPECT_TRUE(reader()->book().pagesFromBook().isEmpty()) << "the editor's pages, changes and all";

    click("Command4");
    // Exit only schedules the reader's deletion, so deferred deletes are sent before checking that
    // it is gone.
    finishDeferredDeletes();
    EXPECT_FALSE(reader());
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(editor->isVisible());
    // The editor's page files outlive the preview's exit, unlike the owning reader's exit, which
    // deletes the folder.
    EXPECT_TRUE(QFileInfo::exists(work + PageFileName(3)));

    // The next preview loads the reader afresh: the count is written again.
    QFile::remove(work + QStringLiteral("test.txt"));
    PreviewOpenBook(session, windows);
    EXPECT_EQ(fileBytes(work + QStringLiteral("test.txt")), QByteArray("\xEF\xBB\xBFhao=4"));
}

// Beside an open editor the reader opens another book through its own connection and
// folder; the editor's book stays the open book.
TEST_F(Reader, OpeningABookInTheReaderLeavesTheEditorsBookAlone)
{
    const QString editorsBook = makeBookIn(QStringLiteral("书"), 3);
    openInEditor(editorsBook);
    const BookFile* editorsConnection = session.file();
    PreviewOpenBook(session, windows);
    const QString other = makeBookIn(QStringLiteral("别的"), 6);
    // The queued answer is what the file dialog returns when Command1 is clicked.
    fakeDialogs().answers = {other};

    click("Command1");

    EXPECT_TRUE(fakeMessages().shown.isEmpty()) << fakeMessages().shown.join(' ').toStdString();
    EXPECT_EQ(session.bookPath(), editorsBook);
    EXPECT_EQ(session.bookDir(), temp.file(QStringLiteral("书")));
    EXPECT_EQ(session.file(), editorsConnection);
    EXPECT_EQ(session.file()->path(), editorsBook);
    // Opening a book of its own makes the reader own the program, though it began as a preview.
    EXPECT_TRUE(reader()->book().ownsProgram());
    EXPECT_EQ(fileBytes(temp.file(QStringLiteral("书/dzs/test.txt"))), QByteArray("\xEF\xBB\xBFhao=4"));

    // Exactly one reader-* folder holds the other book. Its last page of 6 gives hao=7 there,
    // while the editor's folder still reads hao=4.
    ASSERT_EQ(ownFolders().size(), 1);
    const QString own = temp.programFolder() + QLatin1Char('/') + ownFolders().first() + QStringLiteral("/dzs/");
    EXPECT_EQ(reader()->book().moviePath(), own + QStringLiteral("dedarudor.swf"));
    EXPECT_EQ(fileBytes(own + QStringLiteral("test.txt")), QByteArray("\xEF\xBB\xBFhao=7"));
    EXPECT_EQ(fileBytes(own + PageFileName(6)), pageJpeg(6));
    EXPECT_EQ(reader()->book().lastPage(), 6);
    EXPECT_EQ(reader()->pageView()->pageCount(), 7);

    click("Command4");
    EXPECT_EQ(programEnds, 1);
    // Exit both ends the program and removes the reader's own folder.
    EXPECT_TRUE(ownFolders().isEmpty());
}

TEST_F(Reader, OpeningAFileThatIsNoBookOrCancellingChangesNothing)
{
    readFromStartWindow(makeBookIn(QStringLiteral("书"), 2));
    reader()->pageView()->turnForward();
    reader()->pageView()->finishAnimation();
    const QString movie = reader()->book().moviePath();
    temp.write(QStringLiteral("foreign.gc"), QByteArray(4096, 'x'));

    // Answers are used in order: the first click gets the file of filler bytes, the second an
    // empty string, which acts as a cancel.
    fakeDialogs().answers = {temp.file(QStringLiteral("foreign.gc")), QString()};
    click("Command1");
    click("Command1");

    EXPECT_EQ(fakeMessages().shown.size(), 1) << "one for the file that is no book, none for the cancel";
    EXPECT_EQ(reader()->book().moviePath(), movie);
    // {1, 2} is the spread one turn past the cover, so neither refused open reset the view.
    EXPECT_EQ(reader()->pageView()->spread(), (Spread{1, 2}));
    EXPECT_EQ(reader()->book().lastPage(), 2);
}

// other.swf is refused with one message naming it. A copy of the book's own movie, under the same
// name in another folder, is then accepted, and the page count follows the two pages written
// beside it.
TEST_F(Reader, AnotherSwfIsRefusedWithAMessageButTheBooksOwnMoviePlaysWhereverItLies)
{
    readFromStartWindow(makeBookIn(QStringLiteral("书"), 5));
    const QString movie = reader()->book().moviePath();
    temp.write(QStringLiteral("other.swf"), "FWS another movie");

    fakeDialogs().answers = {temp.file(QStringLiteral("other.swf"))};
    click("Command2");
    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown[0].contains(QStringLiteral("other.swf")));
    EXPECT_TRUE(fakeMessages().shown[0].contains(QStringLiteral("Flash")));
    EXPECT_EQ(reader()->book().moviePath(), movie);
    EXPECT_EQ(reader()->pageView()->pageCount(), 6);

    // A copy of the book's movie with two pages of its own beside it.
    const QString elsewhere = temp.file(QStringLiteral("copy/"));
    writeMovieFolder(elsewhere, 2);
    temp.write(QStringLiteral("copy/dedarudor.swf"), testMovie());
    fakeDialogs().answers = {elsewhere + QStringLiteral("dedarudor.swf")};
    click("Command2");
    // The count stays 1, so accepting the copy showed no further message.
    EXPECT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_EQ(reader()->book().moviePath(), elsewhere + QStringLiteral("dedarudor.swf"));
    EXPECT_EQ(reader()->pageView()->pageCount(), 2);
}

// A press, move and release over the help picture must leave the window in place. A click must ask
// for showHelp without opening a modal dialog.
TEST_F(Reader, TheHelpPictureAsksForTheHelpWindow)
{
    readFromStartWindow(makeBookIn(QStringLiteral("书"), 1));
    ReaderWindow* form = reader();
    const QPoint before = form->pos();
    auto* image2 = form->findChild<HelpButton*>(QStringLiteral("Image2"));
    Pointer pointer(form);
    pointer.press(image2->geometry().center());
    pointer.moveBy(QPoint(30, 20));
    pointer.release();
    EXPECT_EQ(form->pos(), before) << "a press on the help picture never drags the reader";

    QTest::mouseClick(image2, Qt::LeftButton);
    EXPECT_TRUE(windows.asked.contains(QStringLiteral("showHelp")));
    EXPECT_FALSE(QApplication::activeModalWidget()) << "shown without blocking";
}

TEST_F(Reader, IsDraggedByItsBodyButNotByThePages)
{
    readFromStartWindow(makeBookIn(QStringLiteral("书"), 3));
    ReaderWindow* form = reader();
    form->move(100, 100);
    Pointer onView(form);
    onView.press(form->pageView()->geometry().center());
    onView.moveBy(QPoint(-20, 5));
    onView.release();
    EXPECT_EQ(form->pos(), QPoint(100, 100));

    Pointer onBody(form);
    // 300,430 lies below the page view's bottom edge at 10 + 396 = 406 and above the buttons at
    // 448, so it is body. The drag gives 100 + 25 and 100 − 12, that is 125,88.
    onBody.press(QPoint(300, 430));
    onBody.moveBy(QPoint(25, -12));
    onBody.release();
    EXPECT_EQ(form->pos(), QPoint(125, 88));
}

TEST_F(Reader, WritingATextFileReplacesTheFileInTheCharacterSetAsked)
{
    const QString file = temp.file(QStringLiteral("t.txt"));
    temp.write(QStringLiteral("t.txt"), "a much longer text that was there before");
    // Writing a short text over a longer file must leave no tail of the old text. UTF-8 output
    // begins with the byte-order mark.
    ASSERT_TRUE(ReaderBook::writeTextFile(file, QStringLiteral("hao=12页"), QStringLiteral("UTF-8")).ok());
    EXPECT_EQ(fileBytes(file), QByteArray("\xEF\xBB\xBFhao=12\xE9\xA1\xB5"));
    // An unknown character set fails and leaves the earlier contents as they were.
    EXPECT_FALSE(ReaderBook::writeTextFile(file, QStringLiteral("x"), QStringLiteral("no-such-set")).ok());
    EXPECT_EQ(fileBytes(file), QByteArray("\xEF\xBB\xBFhao=12\xE9\xA1\xB5"));
}

} // namespace
