/*
 * Drives the start window on screen through its five buttons and through openGivenBook, and checks
 * what each action does to the session, the editor widget, the work folders and the program-end
 * count. Dialog answers are queued in fakeDialogs().answers and are consumed one per dialog, and
 * every message shown is collected in fakeMessages().shown. SetUp seeds the template book, points
 * the window set at a plain QWidget editor, and builds the window with a read command that fails
 * unless a test sets readBook. Tests click a button by object name and then judge the combined
 * outcome with expectEditing, expectNothingHappened or expectRefused.
 */
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "bookstore/workfolderowner.h"
#include "bookstore/filedialogs.h"
#include "app/startcommands.h"
#include "app/startwindow.h"
#include "bookstore/booksession.h"
#include "bookstore/programfolder.h"
#include "platform/programend.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/pointer.h"
#include "tests/support/fakeappwindows.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

namespace {

// The start window on the screen, a plain stand-in for the editor, and a program folder
// whose template book is a small unlocked book.
class StartWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dialogs() is shared state, so it is reset before each test builds its window.
        Dialogs() = FileDialogs();
        // The template must exist before New copies it and before Template opens it.
        makeBook(TemplateBookPath(), 1);
        windows.pageEditor = &editor;
        form = std::make_unique<StartWindow>(session, windows, [this](const QString& path) {
            // readBook is checked each time the window calls this lambda, so a test may set it
            // after SetUp; left empty, every read fails with an empty message.
            return readBook ? readBook(path) : Status::Error(QString());
        });
        SetProgramEndHandler([this] {
            // Copying the messages at the moment of the end lets a test prove that a message was
            // shown before the program ended.
            messagesAtEnd = fakeMessages().shown;
            ++programEnds;
        });
        form->show();
    }

    void TearDown() override
    {
        form.reset();
        SetProgramEndHandler({});
    }

    ReadBookCommand readBook;

    QPushButton* button(const QString& name) const { return form->findChild<QPushButton*>(name); }
    void click(const QString& name) const { button(name)->click(); }
    // The chosen path is put in the hidden line edit Text1, which is the only place a test can
    // read it back.
    QString chosenPath() const { return form->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(); }
    bool editorShown() const
    {
        return editor.isVisible();
    }
    bool isDir(const QString& name) const { return QFileInfo(temp.file(name)).isDir(); }
    QString folder(const QString& name) const
    {
        // EXPECT rather than ASSERT, because ASSERT can only return from a void function and this
        // helper returns the path.
        EXPECT_TRUE(QDir().mkpath(temp.file(name)));
        return temp.file(name);
    }

    // A book in place locked against editing.
    QString makeLockedBook(const QString& place) const
    {
        const QString locked = place + QStringLiteral("/locked.gc");
        makeBook(locked, 1);
        // After this change to the bianji table, opening the book is refused with the lock message
        // that the tests check.
        execOnBookFile(locked, "UPDATE bianji SET bianji = '1111'");
        return locked;
    }
    // After an attempt to open path, one message says why it was refused and nothing opened.
    void expectRefused(const QString& path, const QString& says, const QString& place) const
    {
        // The path is printed on failure, because several tests call this in a loop over paths.
        ASSERT_EQ(fakeMessages().shown.size(), 1) << path.toStdString();
        EXPECT_TRUE(fakeMessages().shown[0].contains(says)) << fakeMessages().shown[0].toStdString();
        expectNothingHappened(place);
    }

    // Nothing was opened: the start window stays, nothing is said, no editor, no work folder.
    void expectNothingHappened(const QString& bookFolder) const
    {
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(editorShown());
        EXPECT_EQ(programEnds, 0);
        EXPECT_TRUE(session.bookPath().isEmpty());
        EXPECT_FALSE(session.file());
        // A refused book must leave no dzs beside it, so a refusal must happen before the work
        // folder is prepared.
        EXPECT_FALSE(QFileInfo::exists(bookFolder + QStringLiteral("/dzs")));
    }

    // The book is open, its work folder ready and listed as hidden, and the editor took over.
    void expectEditing(const QString& bookPath) const
    {
        EXPECT_TRUE(fakeMessages().shown.isEmpty()) << fakeMessages().shown.join(' ').toStdString();
        EXPECT_EQ(session.bookPath(), bookPath);
        EXPECT_EQ(session.bookDir(), QFileInfo(bookPath).path());
        EXPECT_TRUE(session.file());
        EXPECT_TRUE(QFileInfo(session.bookDir() + QStringLiteral("/dzs")).isDir());
        QFile hidden(session.bookDir() + QStringLiteral("/.hidden"));
        ASSERT_TRUE(hidden.open(QIODevice::ReadOnly));
        // Splitting on newlines means dzs must appear as a whole line of .hidden, not just
        // somewhere inside it.
        EXPECT_TRUE(hidden.readAll().split('\n').contains("dzs"));
        EXPECT_TRUE(editorShown());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(programEnds, 0);
    }

    TempFolder temp;
    BookSession session;
    QWidget editor; // stands in for the page editor
    FakeAppWindows windows;
    std::unique_ptr<StartWindow> form;
    int programEnds = 0;
    QStringList messagesAtEnd;
};

TEST_F(StartWindowTest, ShowsTheFiveCommandsAlongTheBottomWithReadWaitingForTheReader)
{
    // The window is 296 by 297 and frameless; the buttons below sit 54 or 55 pixels apart, 50 by
    // 25 each, on the row at y = 256.
    EXPECT_EQ(form->size(), QSize(296, 297));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Folvenn"));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    const struct {
        const char* name;
        const char* caption;
        int left;
        bool enabled;
    } buttons[] = {{"Command2", "新建", 13, true},
                   {"Command1", "打开", 68, true},
                   {"Command4", "模版", 122, true},
                   {"Command5", "看书", 177, true},
                   {"Command3", "退出", 232, true}};
    for (const auto& b : buttons) {
        QPushButton* found = button(QString::fromLatin1(b.name));
        ASSERT_TRUE(found) << b.name;
        EXPECT_EQ(found->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(found->geometry(), QRect(b.left, 256, 50, 25)) << b.name;
        EXPECT_EQ(found->isEnabled(), b.enabled) << b.name;
    }
    const auto* text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(text1);
    // Text1 exists but is never shown; it holds the chosen path for the other tests.
    EXPECT_FALSE(text1->isVisible());
}

// Each parameter is appended to the typed name: "" and ".gc" must both produce 新书.gc.
class NewBook : public StartWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NewBook, CopiesTheTemplateUnderTheTypedNameAndShowsTheEditor)
{
    const QString typed = folder(QStringLiteral("书")) + QStringLiteral("/新书") + QString::fromLatin1(GetParam());
    fakeDialogs().answers = {typed};

    click(QStringLiteral("Command2"));

    ASSERT_EQ(fakeDialogs().calls.size(), 1);
    // New asks with a save dialog, titled and opened in the Documents folder.
    EXPECT_TRUE(fakeDialogs().calls[0].save);
    EXPECT_EQ(fakeDialogs().calls[0].title, QStringLiteral("保存文件"));
    EXPECT_EQ(fakeDialogs().calls[0].startFolder, DocumentsFolder());
    EXPECT_EQ(chosenPath(), typed);
    const QString created = temp.file(QStringLiteral("书/新书.gc"));
    // The new book is a byte-for-byte copy of the template home/mhdzs.
    EXPECT_EQ(temp.read(QStringLiteral("书/新书.gc")), temp.read(QStringLiteral("home/mhdzs")));
    expectEditing(created);
}

INSTANTIATE_TEST_SUITE_P(TypedWithAndWithoutExtension, NewBook, ::testing::Values("", ".gc"));

TEST_F(StartWindowTest, NewRefusesATakenNameAndKeepsWhatIsThere)
{
    const struct {
        const char* existing;
        const char* typed;
    } cases[] = {{"a.gc", "a"}, {"a.gc", "a.gc"}, {"a", "a"}};
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own folder, so the file from one case cannot cause the refusal in the
        // next.
        const QString place = folder(QStringLiteral("case%1").arg(n++));
        temp.write(QFileInfo(place).fileName() + QLatin1Char('/') + QString::fromLatin1(c.existing), "mine");
        // Messages pile up across clicks, so they are cleared before each case.
        fakeMessages().shown.clear();
        fakeDialogs().answers = {place + QLatin1Char('/') + QString::fromLatin1(c.typed)};

        click(QStringLiteral("Command2"));

        EXPECT_EQ(fakeMessages().shown, QStringList{QStringLiteral("有同名文件！")}) << c.typed;
        expectNothingHappened(place);
        QFile kept(place + QLatin1Char('/') + QString::fromLatin1(c.existing));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("mine"));
    }
}

TEST_F(StartWindowTest, OpenShowsTheEditorForABookThatMayBeEdited)
{
    const QString path = folder(QStringLiteral("书")) + QStringLiteral("/a.gc");
    makeBook(path, 2);
    fakeDialogs().answers = {path};

    click(QStringLiteral("Command1"));

    ASSERT_EQ(fakeDialogs().calls.size(), 1);
    // Open uses a load dialog rather than a save dialog.
    EXPECT_FALSE(fakeDialogs().calls[0].save);
    EXPECT_EQ(chosenPath(), path);
    expectEditing(path);
}

TEST_F(StartWindowTest, ReadHandsTheChosenBookToTheReaderAndClosesWhenItShows)
{
    QStringList asked;
    Status answer = Status::Ok();
    readBook = ([&](const QString& path) {
        asked << path;
        // Both asked and answer are captured by reference, so changing answer between clicks
        // changes what the reader returns next.
        return answer;
    });
    // The three answers feed three clicks in order: "a.GC" is ignored because its ending is upper
    // case, the empty string acts as a cancel, and "a.gc" reaches the reader.
    fakeDialogs().answers = {QStringLiteral("/books/a.GC"), QString(), QStringLiteral("/books/a.gc")};
    click(QStringLiteral("Command5"));
    click(QStringLiteral("Command5"));
    EXPECT_TRUE(asked.isEmpty()) << "a cancel or another ending does nothing";
    EXPECT_TRUE(form->isVisible());

    answer = Status::Error(QStringLiteral("读不出来"));
    click(QStringLiteral("Command5"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("/books/a.gc")});
    // The reader's error text is shown as it is, and the window stays for another try.
    EXPECT_EQ(fakeMessages().shown, QStringList{QStringLiteral("读不出来")});
    EXPECT_TRUE(form->isVisible());

    answer = Status::Ok();
    // The earlier answers are all consumed, so one is queued again.
    fakeDialogs().answers = {QStringLiteral("/books/a.gc")};
    click(QStringLiteral("Command5"));
    EXPECT_FALSE(form->isVisible());
    // On Ok the window hides without ending the program or showing the editor.
    EXPECT_EQ(programEnds, 0) << "the reader took over";
    EXPECT_FALSE(editorShown());
}

TEST_F(StartWindowTest, OpenIgnoresEverythingButALowerCaseGcEnding)
{
    const QString place = folder(QStringLiteral("books"));
    // None of these ends in exactly ".gc": each path still reaches Text1, but no message is shown
    // and nothing opens.
    for (const char* name : {"BOOK.GC", "book.Gc", "book.gc.bak"}) {
        const QString path = place + QLatin1Char('/') + QString::fromLatin1(name);
        makeBook(path, 1);
        fakeDialogs().answers = {path};
        click(QStringLiteral("Command1"));
        EXPECT_EQ(chosenPath(), path);
        EXPECT_TRUE(fakeMessages().shown.isEmpty()) << name;
        expectNothingHappened(place);
    }
}

TEST_F(StartWindowTest, OpenRefusesALockedBookOrAFileThatIsNoBookAndStays)
{
    const QString place = folder(QStringLiteral("books"));
    const QString locked = makeLockedBook(place);
    const QString foreign = place + QStringLiteral("/foreign.gc");
    // 4096 bytes of 'x' make a file with the right ending that is not a book.
    temp.write(QStringLiteral("books/foreign.gc"), QByteArray(4096, 'x'));
    const QString otherKey = place + QStringLiteral("/otherkey.gc");
    std::unique_ptr<BookFile> book;
    // A real book made with a different password is refused with the same message as garbage.
    ASSERT_TRUE(BookFile::create(otherKey, QStringLiteral("another password"), book).ok());
    book.reset();

    const struct {
        QString path;
        QString says;
    } cases[] = {{locked, QStringLiteral("该书不允许编辑!")},
                 {foreign, QStringLiteral("不是书本文件")},
                 {otherKey, QStringLiteral("不是书本文件")},
                 {place + QStringLiteral("/missing.gc"), QStringLiteral("找不到书本文件")}};
    for (const auto& c : cases) {
        fakeMessages().shown.clear();
        fakeDialogs().answers = {c.path};

        click(QStringLiteral("Command1"));

        expectRefused(c.path, c.says, place);
    }
}

// A book named from outside opens as the chosen one does, with the same refusals; a file of
// another ending is named as no book. A refusal shown is given back for standard error.
TEST_F(StartWindowTest, ABookGivenFromOutsideOpensAsOpenWouldOrIsRefusedWithItsReason)
{
    const QString place = folder(QStringLiteral("books"));
    const QString locked = makeLockedBook(place);
    const QString upper = place + QStringLiteral("/BOOK.GC");
    makeBook(upper, 1);
    const QString text = place + QStringLiteral("/notes.gc");
    temp.write(QStringLiteral("books/notes.gc"), "a shopping list\n");
    const struct {
        QString path;
        QString says;
    } refused[] = {{locked, QStringLiteral("该书不允许编辑!")},
                   {place + QStringLiteral("/missing.gc"), QStringLiteral("找不到书本文件")},
                   {upper, QStringLiteral("“%1”不是书本文件（.gc）。").arg(upper)},
                   {text, QStringLiteral("打不开书本文件“%1”：它不是书本文件。").arg(text)}};
    for (const auto& c : refused) {
        fakeMessages().shown.clear();
        const QString said = form->openGivenBook(c.path);
        expectRefused(c.path, c.says, place);
        // The returned text must equal the one message shown; an empty return means the book
        // opened.
        EXPECT_EQ(said, fakeMessages().shown.value(0));
    }
    EXPECT_TRUE(fakeDialogs().calls.isEmpty()) << "no dialog is asked";

    fakeMessages().shown.clear();
    const QString path = place + QStringLiteral("/a.gc");
    makeBook(path, 2);
    EXPECT_EQ(form->openGivenBook(path), QString());
    expectEditing(path);
}

// The books of one folder share its work folder: while another Folvenn edits one of them, no
// book of that folder opens or is made there, and the refusal names the book being edited,
// without the folder or the process.
TEST_F(StartWindowTest, ABookOfAFolderAnotherFolvennEditsInIsRefusedNamingTheBookEdited)
{
    const QString place = folder(QStringLiteral("books"));
    makeBook(place + QStringLiteral("/我的书.gc"), 1);
    makeBook(place + QStringLiteral("/另一本.gc"), 1);
    QProcess otherFolvenn;
    otherFolvenn.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(otherFolvenn.waitForStarted(-1));
    // The sleep process supplies a live pid, and the record gives that pid, its start time, the
    // use and the book being edited, one per line, as the other program would write it.
    const QByteArray owner = QStringLiteral("%1 %2 editing\n我的书.gc\n")
                                 .arg(otherFolvenn.processId())
                                 .arg(WorkFolderOwner::process(otherFolvenn.processId(), WorkFolderOwner::Use::Editing).startTime).toUtf8();
    // The record goes in books/dzs/.owner, the work folder that every book of books shares.
    temp.write(QStringLiteral("books/dzs/.owner"), owner);

    const QString anotherBook = QStringLiteral("这个文件夹里的《我的书》正在编辑，同一个文件夹里的书一次只能编辑一本。");
    const struct {
        const char* command;
        QString answer;
        QString says;
    } cases[] = {{"Command1", place + QStringLiteral("/另一本.gc"), anotherBook},
                 {"Command2", place + QStringLiteral("/新书"), anotherBook},
                 {"Command1", place + QStringLiteral("/我的书.gc"), QStringLiteral("《我的书》已经打开了，一本书不能同时打开两次。")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        fakeMessages().shown.clear();
        fakeDialogs().answers = {c.answer};

        click(QString::fromLatin1(c.command));

        EXPECT_EQ(fakeMessages().shown, QStringList{c.says});
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(editorShown());
        EXPECT_FALSE(session.hasBook());
        // No refusal may rewrite or remove the other program's record.
        EXPECT_EQ(temp.read(QStringLiteral("books/dzs/.owner")), owner) << "the folder stays the other's";
    }
    // New is refused after the copy would be made, yet no 新书.gc may remain.
    EXPECT_FALSE(QFileInfo::exists(place + QStringLiteral("/新书.gc"))) << "a new book that cannot open is not left";
    otherFolvenn.kill();
    // The sleep process is killed and reaped so it does not outlive the test.
    otherFolvenn.waitForFinished(-1);
}

TEST_F(StartWindowTest, CancellingEitherDialogDoesNothing)
{
    for (const char* command : {"Command1", "Command2"}) {
        // No answer is queued, so the dialog is cancelled.
        click(QString::fromLatin1(command));
        EXPECT_EQ(fakeDialogs().calls.size(), 1) << command;
        // Calls are cleared so the count is 1 again for the second command.
        fakeDialogs().calls.clear();
        EXPECT_TRUE(fakeMessages().shown.isEmpty()) << command;
        EXPECT_TRUE(chosenPath().isEmpty()) << command;
        expectNothingHappened(ProgramFolder());
    }
    // After both cancels, temp holds only home: neither command created a file or folder.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("home")});
}

TEST_F(StartWindowTest, TemplateEditsTheProgramFoldersTemplateBookInAVisibleWorkFolder)
{
    click(QStringLiteral("Command4"));

    EXPECT_TRUE(fakeMessages().shown.isEmpty());
    EXPECT_EQ(session.bookPath(), ProgramFolder() + QStringLiteral("/mhdzs"));
    EXPECT_EQ(session.bookDir(), ProgramFolder());
    EXPECT_TRUE(session.file());
    EXPECT_TRUE(isDir(QStringLiteral("home/dzs")));
    // The template's work folder is made in home but is not listed in a .hidden file there.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("home/.hidden"))));
    EXPECT_TRUE(editorShown());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(StartWindowTest, TemplateLockedAgainstEditingSaysSoAndThenEndsTheProgram)
{
    // The template itself is locked, so Template has no book to fall back to.
    execOnBookFile(TemplateBookPath(), "UPDATE bianji SET bianji = '1111'");

    click(QStringLiteral("Command4"));

    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(messagesAtEnd, QStringList{QStringLiteral("该书不允许编辑!")}) << "the message comes first";
    EXPECT_FALSE(editorShown());
    // The refusal comes before any work folder is made.
    EXPECT_FALSE(isDir(QStringLiteral("home/dzs")));
}

TEST_F(StartWindowTest, ExitOrClosingDeletesOnlyTheProgramFoldersWorkFolderAndEndsTheProgram)
{
    const QString startFolder = QDir::currentPath();
    // The current folder holds a dzs of its own, so deleting a dzs relative to the working folder
    // rather than the program folder would show up as a lost file.
    ASSERT_TRUE(QDir::setCurrent(folder(QStringLiteral("elsewhere"))));
    const std::function<void()> ways[] = {[this] { click(QStringLiteral("Command3")); }, [this] { form->close(); }};
    for (const auto& leave : ways) {
        temp.write(QStringLiteral("home/dzs/guodu.jpg"), "scratch");
        temp.write(QStringLiteral("elsewhere/dzs/keep"), "keep");
        // The loop runs twice, so each pass checks for one more end than before it began.
        const int endsBefore = programEnds;
        // The first way leaves the window hidden, so it is shown again before the next.
        form->show();

        leave();

        EXPECT_EQ(programEnds, endsBefore + 1);
        EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("home/dzs"))));
        EXPECT_EQ(temp.read(QStringLiteral("elsewhere/dzs/keep")), QByteArray("keep"));
    }
    QDir::setCurrent(startFolder);
}

TEST_F(StartWindowTest, ExitKeepsChangesAnEditorLeftUnsavedInTheTemplatesWorkFolder)
{
    // The test above deleted a home/dzs that held only guodu.jpg; here the folder holds ye0.jpg,
    // and Exit must keep it.
    temp.write(QStringLiteral("home/dzs/ye0.jpg"), "a page nobody saved");
    form->show();

    click(QStringLiteral("Command3"));

    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(temp.read(QStringLiteral("home/dzs/ye0.jpg")), QByteArray("a page nobody saved"));
}

TEST_F(StartWindowTest, DraggingTheArtworkMovesTheWindowByExactlyThePointersMovement)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->move(200, 150);
    const QPoint start = form->pos();
    Pointer pointer(form.get());

    // (60, 120) lies above the button row at y = 256, so the press lands on the artwork.
    pointer.press(QPoint(60, 120));
    pointer.moveBy(QPoint(30, 17));
    EXPECT_EQ(form->pos(), start + QPoint(30, 17));
    pointer.moveBy(QPoint(-45, 4));
    // The moves add up: (30, 17) plus (-45, 4) is (-15, 21) from the start.
    EXPECT_EQ(form->pos(), start + QPoint(-15, 21));
    pointer.release();
    pointer.moveBy(QPoint(10, 10));
    EXPECT_EQ(form->pos(), start + QPoint(-15, 21)) << "releasing the button ends the drag";
}


TEST_F(StartWindowTest, PressingOnAButtonNeverMovesTheWindow)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->move(200, 150);
    const QPoint start = form->pos();
    for (const char* name : {"Command2", "Command5"}) {
        Pointer pointer(form.get());
        // The press lands in the middle of each button, and the moves that follow must not drag
        // the window.
        pointer.press(button(QString::fromLatin1(name))->geometry().center());
        pointer.moveBy(QPoint(30, -17));
        pointer.moveBy(QPoint(-10, -20));
        pointer.release();
        EXPECT_EQ(form->pos(), start) << name;
    }
}

} // namespace
