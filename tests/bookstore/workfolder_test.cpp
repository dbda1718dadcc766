/*
 * Tests the work area kept beside the books: a subfolder named dzs. PrepareWorkFolder makes it
 * and, when asked, lists it in the folder's .hidden file. One process at a time claims it through
 * a .owner record inside it. DeleteFolder removes it and drops its entry from .hidden. The claim
 * tests write .owner by hand to stand for other sessions. The deletion tests plant links, pipes
 * and look-alike names to show that only a real dzs folder is removed and that nothing outside it
 * is changed.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

#include "bookstore/workfolder.h"
#include "bookstore/workfolderowner.h"
#include "tests/support/tempfolder.h"

namespace {

// Page numbers go into the names in plain decimal without padding, up to 32767; PristineFileName
// adds W before the extension.
TEST(WorkFolder, PageFileNamesUsePlainDecimalNumbers)
{
    const struct {
        int page;
        const char* file;
        const char* pristine;
    } cases[] = {{0, "ye0.jpg", "ye0W.jpg"}, {12, "ye12.jpg", "ye12W.jpg"}, {32767, "ye32767.jpg", "ye32767W.jpg"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PageFileName(c.page), QString::fromLatin1(c.file));
        EXPECT_EQ(PristineFileName(c.page), QString::fromLatin1(c.pristine));
    }
}

// FolderOf keeps the trailing slash. A bare file name gives an empty string, and a path already
// ending in a slash comes back whole.
TEST(WorkFolder, FolderOfKeepsEverythingUpToTheLastSlash)
{
    const struct {
        QString path;
        QString folder;
    } cases[] = {{QStringLiteral("/home/u/书/a.gc"), QStringLiteral("/home/u/书/")},
                 {QStringLiteral("/a.gc"), QStringLiteral("/")},
                 {QStringLiteral("a.gc"), QString()},
                 {QStringLiteral("/home/u/书/"), QStringLiteral("/home/u/书/")}};
    for (const auto& c : cases)
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path.toStdString();
}

// The owner record names the book the folder is open for; a record of a session that named
// none still reads, without a name.
TEST(WorkFolderOwner, TheRecordNamesTheBookItIsOpenFor)
{
    TempFolder temp;
    // Preparing first makes the dzs folder that the claim writes its record into.
    ASSERT_TRUE(PrepareWorkFolder(temp.path(), false));
    const QString workDir = WorkDirOf(temp.path());
    // The stored bookName is the file name alone, space included, without the folder part of the
    // path.
    ASSERT_TRUE(ClaimWorkFolder(workDir, WorkFolderOwner::Use::Editing, temp.file(QStringLiteral("我的 书.gc"))).ok());
    std::optional<WorkFolderOwner> owner = ReadWorkFolderOwner(workDir);
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->isThisProcess());
    EXPECT_EQ(owner->use, WorkFolderOwner::Use::Editing);
    EXPECT_EQ(owner->bookName, QStringLiteral("我的 书.gc"));

    // A record holds pid, start time and use on its first line and the book on a second line. This
    // one has only the first line, so it reads with an empty bookName, and its pid need not be a
    // live process for reading to work.
    temp.write(QStringLiteral("dzs/.owner"), "123 0 reading\n");
    owner = ReadWorkFolderOwner(workDir);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->pid, 123);
    EXPECT_EQ(owner->use, WorkFolderOwner::Use::Reading);
    EXPECT_TRUE(owner->bookName.isEmpty());
}

// A folder another running process holds is refused with the book open there, by its title,
// and never with the folder's path or the process.
TEST(WorkFolderOwner, AFolderAnotherProcessHoldsIsRefusedNamingTheBookOpenThere)
{
    TempFolder temp;
    ASSERT_TRUE(PrepareWorkFolder(temp.path(), false));
    const QString workDir = WorkDirOf(temp.path());
    // A real process is needed so the record can describe one that is running.
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(other.waitForStarted(-1));

    const QString editedThere = QStringLiteral("这个文件夹里的《我的书》正在编辑，同一个文件夹里的书一次只能编辑一本。");
    const QString openTwice = QStringLiteral("《我的书》已经打开了，一本书不能同时打开两次。");
    const struct {
        const char* use;
        QString ownersBook;
        QString claimed;
        QString says;
    } cases[] = {
        {"editing", QStringLiteral("我的书.gc"), QStringLiteral("另一本.gc"), editedThere},
        {"typesetting", QStringLiteral("我的书.gc"), QStringLiteral("另一本.gc"), editedThere},
        {"reading", QStringLiteral("我的书.gc"), QStringLiteral("另一本.gc"),
         QStringLiteral("这个文件夹里的《我的书》已经打开了，同一个文件夹里的书一次只能打开一本。")},
        {"editing", QStringLiteral("我的书.gc"), QStringLiteral("我的书.gc"), openTwice},
        {"reading", QStringLiteral("我的书.gc"), QStringLiteral("我的书.gc"), openTwice},
        {"editing", QStringLiteral("第1.2版.gc"), QStringLiteral("另一本.gc"),
         QStringLiteral("这个文件夹里的《第1.2版》正在编辑，同一个文件夹里的书一次只能编辑一本。")},
        {"editing", QString(), QStringLiteral("另一本.gc"),
         QStringLiteral("这个文件夹里有一本书正在编辑，同一个文件夹里的书一次只能编辑一本。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use + (" " + c.ownersBook.toStdString()) + " / " + c.claimed.toStdString());
        // The record copies the sleeper's pid and its real start time, so it describes that
        // running process. The use and the owner's book vary per case, while the claim is always
        // for editing.
        const QByteArray record =
            QStringLiteral("%1 %2 %3\n%4\n")
                .arg(other.processId())
                .arg(WorkFolderOwner::process(other.processId(), WorkFolderOwner::Use::Editing).startTime)
                .arg(QLatin1String(c.use), c.ownersBook).toUtf8();
        temp.write(QStringLiteral("dzs/.owner"), record);

        // The message depends on the owner's use and on whether the claimed book is the owner's
        // own. Typesetting reads like editing, and the same book gives the open-twice message
        // whatever the use.
        const Status refused = ClaimWorkFolder(workDir, WorkFolderOwner::Use::Editing, temp.file(c.claimed));

        // Only the .gc ending leaves the title, so the dots in 第1.2版 stay. With no book on record,
        // the message names no title.
        EXPECT_EQ(refused.message(), c.says);
        // A refused claim must leave the other process's record byte for byte.
        EXPECT_EQ(temp.read(QStringLiteral("dzs/.owner")), record);
    }
    // The sleeper is killed and waited for so that it doesn't outlive the test.
    other.kill();
    other.waitForFinished(-1);
}

TEST(WorkFolder, PreparingCreatesTheFolderAndHidesItOnlyWhenAsked)
{
    TempFolder temp;
    ASSERT_TRUE(PrepareWorkFolder(temp.path(), false));
    EXPECT_TRUE(QFileInfo(temp.file(QStringLiteral("dzs"))).isDir());
    // With hiding off, no .hidden file is created.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral(".hidden"))));

    temp.write(QStringLiteral(".hidden"), "notes");
    ASSERT_TRUE(PrepareWorkFolder(temp.path(), true));
    // Preparing twice with hiding on must still list dzs once, appended after the existing
    // entries.
    ASSERT_TRUE(PrepareWorkFolder(temp.path(), true));
    EXPECT_EQ(temp.read(QStringLiteral(".hidden")), QByteArray("notes\ndzs\n"))
        << "listed once, the user's own entries kept";
}

// A planted ".hidden" must not make preparing the folder copy a private file, hang or abort:
// anything but a small regular file is left as it is, and the work folder is still made.
TEST(WorkFolder, AnOddHiddenListIsLeftAlone)
{
    TempFolder temp;
    temp.write(QStringLiteral("private"), "secret");
    QFile::setPermissions(temp.file(QStringLiteral("private")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const struct {
        const char* name;
        std::function<void(const QString& list)> plant;
    } cases[] = {
        {"a link to a private file", [&](const QString& list) { QFile::link(temp.file(QStringLiteral("private")), list); }},
        {"a link to an endless device", [](const QString& list) { QFile::link(QStringLiteral("/dev/zero"), list); }},
        {"a pipe", [](const QString& list) { ::mkfifo(QFile::encodeName(list).constData(), 0600); }},
        {"a folder", [](const QString& list) { QDir().mkdir(list); }},
        {"a file too large to be a list", [](const QString& list) {
             QFile file(list);
             file.open(QIODevice::WriteOnly);
             file.write(QByteArray(64 * 1024, 'x'));
         }},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder named after it, so the planted lists don't meet.
        const QString folder = temp.file(QString::fromLatin1(c.name));
        QDir().mkpath(folder);
        const QString list = folder + QStringLiteral("/.hidden");
        c.plant(list);
        const QFileInfo before(list);

        // Preparing must still succeed and make dzs with the odd list in place.
        ASSERT_TRUE(PrepareWorkFolder(folder, true)) << c.name;

        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/dzs")).isDir()) << c.name;
        const QFileInfo after(list);
        EXPECT_EQ(after.isSymLink(), before.isSymLink()) << c.name;
        // For a link, only that it stays a link is checked. For the pipe, folder and large file,
        // the size must not change, so nothing was appended to them.
        EXPECT_EQ(after.isSymLink() ? before.size() : after.size(), before.size()) << c.name;
    }
    // The file the first link pointed at must be untouched.
    EXPECT_EQ(temp.read(QStringLiteral("private")), QByteArray("secret"));
}

TEST(WorkFolder, PreparingReusesAFolderLeftByAnEarlierRun)
{
    TempFolder temp;
    temp.write(QStringLiteral("dzs/ye9.jpg"), "left over");
    ASSERT_TRUE(PrepareWorkFolder(temp.path(), true));
    // An existing dzs is reused as it is; preparing doesn't empty it.
    EXPECT_EQ(temp.read(QStringLiteral("dzs/ye9.jpg")), QByteArray("left over"));
}

TEST(WorkFolder, DeleteFolderRemovesAWorkFolderWithEverythingInIt)
{
    TempFolder temp;
    temp.write(QStringLiteral("dzs/ye0.jpg"), "a");
    temp.write(QStringLiteral("dzs/sub/deeper/x"), "b");
    // Nested subfolders go with the folder.
    EXPECT_TRUE(DeleteFolder(temp.file(QStringLiteral("dzs"))));
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("dzs"))));
    EXPECT_FALSE(DeleteFolder(temp.file(QStringLiteral("dzs")))) << "nothing left to delete";
}

// Once the work folder is gone its name leaves the ".hidden" list: the user's own entries stay,
// a list holding only it goes, and an odd list is left alone.
TEST(WorkFolder, DeletingTheFolderTakesItsNameOutOfTheHiddenList)
{
    const struct {
        QByteArray before;
        std::optional<QByteArray> after; // nothing: the list is gone
    } cases[] = {{"dzs\n", std::nullopt},
                 {"notes\ndzs\n", QByteArray("notes\n")},
                 {"dzs\nnotes", QByteArray("notes\n")},
                 {"notes\n", QByteArray("notes\n")}};
    for (const auto& c : cases) {
        TempFolder temp;
        temp.write(QStringLiteral(".hidden"), c.before);
        // Hiding is off here, so the dzs entry comes only from the list written above, and
        // deleting still removes it.
        ASSERT_TRUE(PrepareWorkFolder(temp.path(), false));
        ASSERT_TRUE(DeleteFolder(temp.file(QStringLiteral("dzs"))));
        const bool exists = QFileInfo::exists(temp.file(QStringLiteral(".hidden")));
        EXPECT_EQ(exists, c.after.has_value()) << c.before.toStdString();
        if (exists && c.after) {
            EXPECT_EQ(temp.read(QStringLiteral(".hidden")), *c.after) << c.before.toStdString();
        }
    }

    TempFolder linked;
    linked.write(QStringLiteral("private"), "dzs\n");
    // .hidden is a link to a file that lists dzs: deletion must leave both the link and the file
    // behind it unchanged.
    QFile::link(linked.file(QStringLiteral("private")), linked.file(QStringLiteral(".hidden")));
    ASSERT_TRUE(PrepareWorkFolder(linked.path(), false));
    ASSERT_TRUE(DeleteFolder(linked.file(QStringLiteral("dzs"))));
    EXPECT_TRUE(QFileInfo(linked.file(QStringLiteral(".hidden"))).isSymLink());
    EXPECT_EQ(linked.read(QStringLiteral("private")), QByteArray("dzs\n"));
}

TEST(WorkFolder, DeleteFolderRefusesAnythingButARealFolderNamedDzs)
{
    TempFolder temp;
    temp.write(QStringLiteral("books/a.gc"), "book");
    temp.write(QStringLiteral("elsewhere/keep"), "keep");
    temp.write(QStringLiteral("dzsfile/dzs"), "a file named dzs");
    ASSERT_TRUE(QDir().mkpath(temp.file(QStringLiteral("linkdir"))));
    ASSERT_TRUE(QFile::link(temp.file(QStringLiteral("elsewhere")), temp.file(QStringLiteral("linkdir/dzs"))));

    // Refused in turn: a folder with another name, a file named dzs, a link named dzs that leads
    // to a folder, and the temporary root itself.
    for (const QString& refused : {temp.file(QStringLiteral("books")), temp.file(QStringLiteral("dzsfile/dzs")),
                                   temp.file(QStringLiteral("linkdir/dzs")), temp.path()}) {
        EXPECT_FALSE(DeleteFolder(refused)) << refused.toStdString();
    }
    EXPECT_EQ(temp.read(QStringLiteral("books/a.gc")), QByteArray("book"));
    // The folder the refused link leads to keeps its contents.
    EXPECT_EQ(temp.read(QStringLiteral("elsewhere/keep")), QByteArray("keep"));
    EXPECT_EQ(temp.read(QStringLiteral("dzsfile/dzs")), QByteArray("a file named dzs"));
}

TEST(WorkFolder, DeleteFolderNeverFollowsALinkOutOfTheFolder)
{
    TempFolder temp;
    temp.write(QStringLiteral("precious/photo.jpg"), "photo");
    temp.write(QStringLiteral("dzs/ye0.jpg"), "page");
    // One link leads to a folder outside dzs and one to a file outside it; deletion must remove
    // the links, not what they lead to.
    ASSERT_TRUE(QFile::link(temp.file(QStringLiteral("precious")), temp.file(QStringLiteral("dzs/out"))));
    ASSERT_TRUE(QFile::link(temp.file(QStringLiteral("precious/photo.jpg")),
                            temp.file(QStringLiteral("dzs/photo-link.jpg"))));

    // A trailing slash names the same folder and is accepted.
    EXPECT_TRUE(DeleteFolder(temp.file(QStringLiteral("dzs/"))));
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("dzs"))));
    EXPECT_EQ(temp.read(QStringLiteral("precious/photo.jpg")), QByteArray("photo"));
}

} // namespace
