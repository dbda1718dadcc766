/*
 * Checks what opening a book for editing does when a killed editor left its work folder "dzs"
 * beside the book: asking to recover, discard or cancel, and how recovered pages and their words
 * reach the book only when saved. The fixture writes pages 0 to 2 into that folder with page 1
 * changed to solid red, plus a "W" copy of each of the book's pages. It records the folder as the
 * book's and writes an owner file naming a process already killed. Tests queue an answer, call
 * open(), then check the outcome, the session, the stored book bytes and the files left. A no-op
 * program-end handler is installed for each test and removed in the destructor.
 */
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

#include "bookstore/workfolderowner.h"
#include "app/startcommands.h"
#include "bookstore/booksession.h"
#include "bookstore/leftpages.h"
#include "platform/textlayer.h"
#include "colour/colourchoice.h"
#include "editor/pageeditorwindow.h"
#include "platform/pagecanvases.h"
#include "platform/programend.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/fakeappwindows.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

namespace {

// The question names the book the folder was recorded for; AnotherBooksChanges shows it naming
// b.gc instead.
const QString kRecoverQuestion = QStringLiteral("书本“a.gc”上次没有保存就关闭了。要恢复没有保存的改动吗？");

QByteArray redPage()
{
    // Tests compare files with a fresh call, so they rely on encoding this one image giving the
    // same bytes every time.
    QImage page(265, 347, QImage::Format_RGB32);
    page.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPEG");
    return bytes;
}

// The book "书/a.gc" of three pages, and the work folder an editor that was killed left beside
// it with page 1 changed.
class Recovery : public ::testing::Test {
protected:
    Recovery()
    {
        SetProgramEndHandler([] {});
        QDir().mkpath(temp.file(QStringLiteral("书/dzs")));
        makeBook(bookPath(), 2);
        stored = fileBytes(bookPath());
        // Only page 1 differs from the book. Every other page and every W copy matches it, which
        // PagesTheSameAsTheBooksAreNotOffered uses by putting page 1 back.
        for (int n = 0; n <= 2; ++n) {
            temp.write(QStringLiteral("书/dzs/ye%1.jpg").arg(n), n == 1 ? redPage() : pageBytes(n));
            temp.write(QStringLiteral("书/dzs/ye%1W.jpg").arg(n), pageBytes(n));
        }
        // Ties the folder, given with its trailing slash, to a.gc with 2 as the last page.
        EXPECT_TRUE(RecordEditedPages(temp.file(QStringLiteral("书/dzs/")), bookPath(), 2).ok());
        ownedBy(false);
    }
    ~Recovery() override
    {
        delete editor;
        SetProgramEndHandler({});
    }
    QString bookPath() const { return temp.file(QStringLiteral("书/a.gc")); }
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void ownedBy(bool running)
    {
        // A real process gives a real pid and start time. The start time is read while it runs, so
        // the owner line matches what a check on a live process would find. With running false it
        // is killed before the file is written, so the file names a process no longer alive.
        other.start(QStringLiteral("sleep"), {QStringLiteral("infinity")});
        ASSERT_TRUE(other.waitForStarted(-1));
        const qint64 pid = other.processId();
        const qint64 started = WorkFolderOwner::process(pid, WorkFolderOwner::Use::Editing).startTime;
        if (!running) {
            other.kill();
            other.waitForFinished(-1);
        }
        // The owner line is pid, start time and use, with the book's file name on the next line.
        temp.write(QStringLiteral("书/dzs/.owner"), QStringLiteral("%1 %2 editing\na.gc\n").arg(pid).arg(started).toUtf8());
    }
    StartOutcome open(const QString& answer)
    {
        // An empty answer queues nothing, for the tests that must not be asked anything.
        if (!answer.isEmpty())
            fakeMessages().answers << answer;
        return OpenBookForEditing(session, bookPath());
    }
    // Made only after open(), so the editor starts from the session's state; it is deleted in the
    // destructor.
    void loadEditor() { editor = PageEditorWindow::create(session, colours, canvases, windows); }

    TempFolder temp;
    QProcess other;
    QByteArray stored;
    BookSession session;
    ColourChoice colours;
    PageCanvases canvases;
    FakeAppWindows windows;
    PageEditorWindow* editor = nullptr;
};

TEST_F(Recovery, RecoveredPagesAreEditedAsUnsavedChangesAndTheBookWaitsForTheSave)
{
    const StartOutcome outcome = open(QStringLiteral("恢复"));

    EXPECT_EQ(fakeMessages().asked, QStringList{kRecoverQuestion});
    ASSERT_EQ(outcome.next, StartOutcome::Next::ShowEditor) << outcome.message.toStdString();
    loadEditor();
    // The session's page 1 is the recovered red page, while the book file still holds the bytes
    // captured in the constructor until the save.
    EXPECT_EQ(fileBytes(session.pagePath(1)), redPage()) << "the page left is the page edited";
    EXPECT_EQ(session.lastPage(), 2);
    EXPECT_TRUE(editor->model().unsavedChanges());
    EXPECT_EQ(fileBytes(bookPath()), stored) << "the book waits for the save";

    editor->model().save();
    EXPECT_EQ(storedPages(*session.file()).value(1), redPage());
    EXPECT_FALSE(editor->model().unsavedChanges());
}

TEST_F(Recovery, DiscardingTakesTheBooksPagesAndCancellingOpensNothing)
{
    // Cancel leaves no book open and the left files in place, so the following open asks again,
    // giving two questions in all.
    const StartOutcome cancelled = open(QStringLiteral("取消"));
    EXPECT_EQ(cancelled.next, StartOutcome::Next::Stay);
    EXPECT_TRUE(cancelled.message.isEmpty());
    EXPECT_FALSE(session.hasBook());
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye1.jpg")), redPage()) << "nothing is deleted without asking";

    const StartOutcome discarded = open(QStringLiteral("丢弃"));
    ASSERT_EQ(discarded.next, StartOutcome::Next::ShowEditor);
    EXPECT_EQ(fakeMessages().asked.size(), 2);
    EXPECT_FALSE(session.leftPagesKept());
    loadEditor();
    EXPECT_EQ(fileBytes(session.pagePath(1)), pageBytes(1));
    EXPECT_FALSE(editor->model().unsavedChanges());
}

// The words printed on a page come back with it, and go with it when it is discarded.
TEST_F(Recovery, TheWordsOfALeftPageComeBackWithItOrGoWithIt)
{
    // One line of words for page 1, written into the left folder; recovering and saving must store
    // it in the book unchanged.
    const TextLayer words{{QStringLiteral("没有保存的字"), QRect(10, 20, 60, 13), PrintedLine::Direction::Across,
                           QStringLiteral("宋体"), 10, QColor(Qt::black)}};
    temp.write(QStringLiteral("书/dzs/ye1.json"), TextLayerToJson(words));

    ASSERT_EQ(open(QStringLiteral("恢复")).next, StartOutcome::Next::ShowEditor);
    loadEditor();
    editor->model().save();
    QByteArray json;
    ASSERT_TRUE(session.file()->readTextLayer(1, json));
    TextLayer stored;
    ASSERT_TRUE(TextLayerFromJson(json, stored));
    EXPECT_EQ(stored, words);
}

TEST_F(Recovery, DiscardedPagesLeaveNoWordsBehind)
{
    temp.write(QStringLiteral("书/dzs/ye1.json"), TextLayerToJson({{QStringLiteral("丢掉的字"), QRect(10, 20, 60, 13)}}));
    ASSERT_EQ(open(QStringLiteral("丢弃")).next, StartOutcome::Next::ShowEditor);
    loadEditor();
    EXPECT_FALSE(QFileInfo::exists(session.layerPath(1)));
    EXPECT_FALSE(editor->model().unsavedChanges());
}

TEST_F(Recovery, PagesTheSameAsTheBooksAreNotOffered)
{
    // With page 1 back to the book's bytes, nothing is left to recover: open goes straight to the
    // editor, and no answer is queued.
    temp.write(QStringLiteral("书/dzs/ye1.jpg"), pageBytes(1));
    EXPECT_EQ(open(QString()).next, StartOutcome::Next::ShowEditor);
    EXPECT_TRUE(fakeMessages().asked.isEmpty());
}

TEST_F(Recovery, AnotherBooksChangesAreOnlyDiscardedWhenTheUserSaysSo)
{
    // Records the folder as b.gc's. The question then names b.gc, cancel keeps the red page, and
    // only the explicit discard answer opens a.gc with its own page 1.
    ASSERT_TRUE(RecordEditedPages(temp.file(QStringLiteral("书/dzs/")), temp.file(QStringLiteral("书/b.gc")), 2).ok());
    EXPECT_EQ(open(QStringLiteral("取消")).next, StartOutcome::Next::Stay);
    ASSERT_EQ(fakeMessages().asked.size(), 1);
    EXPECT_TRUE(fakeMessages().asked[0].contains(QStringLiteral("“b.gc”")));
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye1.jpg")), redPage());

    EXPECT_EQ(open(QStringLiteral("丢弃这些改动")).next, StartOutcome::Next::ShowEditor);
    loadEditor();
    EXPECT_EQ(fileBytes(session.pagePath(1)), pageBytes(1));
}

TEST_F(Recovery, ASecondEditorOfTheBookIsRefusedWhileTheFirstRuns)
{
    // The owner process is still alive, so the open is refused without a question and the pages
    // stay. The process is killed at the end so it does not outlive the test.
    ownedBy(true);
    const StartOutcome refused = open(QString());
    EXPECT_EQ(refused.next, StartOutcome::Next::Stay);
    EXPECT_EQ(refused.message, QStringLiteral("《a》已经打开了，一本书不能同时打开两次。"));
    EXPECT_TRUE(fakeMessages().asked.isEmpty()) << "a running editor's pages are not offered";
    EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye1.jpg")), redPage());
    other.kill();
    other.waitForFinished(-1);
}

// A left-behind page that is a link (to a private file) or no picture is never taken into the
// book: the user is told which, and the files stay as they are.
TEST_F(Recovery, APageThatIsALinkOrNoPictureIsNamedAndNeverStored)
{
    temp.write(QStringLiteral("private.txt"), "the user's private letter");
    struct Case {
        const char* name;
        std::function<void()> plant;
        QString says;
    };
    const Case cases[] = {
        {"link", [&] {
             // The red page is replaced by a symbolic link to a file outside the folder; the
             // expected message names the full path.
             QFile::remove(temp.file(QStringLiteral("书/dzs/ye1.jpg")));
             ASSERT_TRUE(QFile::link(temp.file(QStringLiteral("private.txt")), temp.file(QStringLiteral("书/dzs/ye1.jpg"))));
         },
         QStringLiteral("“%1”不是你自己的普通文件").arg(temp.file(QStringLiteral("书/dzs/ye1.jpg")))},
        {"no picture", [&] {
             // Removing the link deletes only the link, so private.txt keeps its text, which the
             // last check in the loop confirms. A plain text file then takes the picture's name.
             QFile::remove(temp.file(QStringLiteral("书/dzs/ye1.jpg")));
             temp.write(QStringLiteral("书/dzs/ye1.jpg"), "the user's private letter");
         },
         QStringLiteral("ye1.jpg 不是图片")},
    };
    for (const Case& c : cases) {
        // Both cases run in one fixture, one after the other, and each must leave the book bytes
        // and both files as they were.
        SCOPED_TRACE(c.name);
        c.plant();
        const StartOutcome refused = open(QStringLiteral("恢复"));
        EXPECT_EQ(refused.next, StartOutcome::Next::Stay);
        EXPECT_TRUE(refused.message.contains(c.says)) << refused.message.toStdString();
        EXPECT_FALSE(session.hasBook());
        EXPECT_EQ(fileBytes(bookPath()), stored);
        EXPECT_EQ(temp.read(QStringLiteral("书/dzs/ye1.jpg")), "the user's private letter") << "left as it was";
        EXPECT_EQ(temp.read(QStringLiteral("private.txt")), "the user's private letter");
    }
}

} // namespace
