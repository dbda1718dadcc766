/*
 * Tests the publish step, which copies an open book into a folder under a checked name, together
 * with a program file, and stamps the copy with a chosen edit lock. PublishedName is checked on
 * its own: it fills a name out-parameter and returns a Status. The fixture makes a book in a fresh
 * temporary folder with makeBook. Each test then passes that book, its path, a target folder, a
 * name and a lock code to PublishBook. lockOf reopens any book file with the default password to
 * read back its stored lock, so the tests see what is on disk. The failure test compares the whole
 * temporary tree before and after, so a failed publish must leave no trace.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>

#include "bookstore/bookhold.h"
#include "bookstore/bookpassword.h"
#include "bookstore/publishing.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempfolder.h"

namespace {

// Each case pairs typed text with the name expected, or null for a refusal. Surrounding spaces are
// trimmed and a dot inside a name is kept. Empty and blank input are refused. So are a slash, a
// backslash, "." and "..", because none of these names a plain file inside the folder.
TEST(Publishing, NamesAreTrimmedPlainFileNames)
{
    const struct {
        const char* typed;
        const char* name;  // null when refused
    } cases[] = {{"  书一  ", "书一"}, {"a.b", "a.b"}, {"", nullptr}, {"   ", nullptr},
                 {"a/b", nullptr}, {"a\\b", nullptr}, {".", nullptr}, {"..", nullptr}};
    for (const auto& c : cases) {
        QString name;
        const Status s = PublishedName(QString::fromUtf8(c.typed), name);
        // The Status is checked first, and name is only compared for accepted cases, since a
        // refusal says nothing about what name holds.
        EXPECT_EQ(s.ok(), c.name != nullptr) << c.typed;
        if (c.name) {
            EXPECT_EQ(name, QString::fromUtf8(c.name));
        }
    }
    QString name;
    // A null QString is refused like an empty one, and the exact message for a missing name is
    // pinned.
    EXPECT_EQ(PublishedName(QString(), name).message(), QStringLiteral("请输入出版书名！"));
}

// Members initialize in declaration order, so temp exists before bookPath is taken from it, and
// the book is made at that path before any test body runs.
class PublishingTest : public ::testing::Test {
protected:
    TempFolder temp;
    QString bookPath = temp.file(QStringLiteral("书.gc"));
    std::unique_ptr<BookFile> book = makeBook(bookPath, 3);

    // A second BookFile is opened on the path rather than asking the fixture's book, so the lock
    // read is the one stored in the file. EXPECT is used because ASSERT can't be used in a
    // function that returns a value.
    QString lockOf(const QString& path)
    {
        std::unique_ptr<BookFile> other;
        EXPECT_TRUE(BookFile::open(path, DefaultBookPassword(), other).ok());
        QString code;
        EXPECT_TRUE(other->readEditLock(code).ok());
        return code;
    }
};

// The copy carries the chosen code; the open book is left as it was, its own code with it.
TEST_F(PublishingTest, TheCopyCarriesTheChosenLockAndTheOpenBookKeepsItsOwn)
{
    // The source's bytes are read once before the loop, so each of the three rounds also shows
    // that no publish so far has written the book.
    const QByteArray before = temp.read(QStringLiteral("书.gc"));
    // The empty QString is one of the codes: a copy may carry no lock and then reads back as
    // empty.
    for (const QString& code : {kEditingForbidden, kEditingAllowed, QString()}) {
        SCOPED_TRACE(code.toStdString());
        // Each code gets its own folder, named by appending the code, so rounds don't replace each
        // other's copies.
        const QString folder = temp.file(QStringLiteral("出版") + code);
        ASSERT_TRUE(PublishBook(*book, bookPath, folder, QStringLiteral("书一"), code).ok());

        const QString copy = folder + QStringLiteral("/书一.gc");
        EXPECT_EQ(lockOf(copy), code);
        std::unique_ptr<BookFile> published;
        ASSERT_TRUE(BookFile::open(copy, DefaultBookPassword(), published).ok());
        EXPECT_EQ(storedPages(*published), storedPages(*book));
        // The program file must hold the bytes the fixture gave the book and must be executable.
        EXPECT_EQ(temp.read(QStringLiteral("出版%1/读书器.exe").arg(code)), QByteArray("PROGRAM"));
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/读书器.exe")).isExecutable());
        // Hidden is in the filter so that a leftover hidden temporary copy would show up here,
        // where a plain listing would miss it.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("书一.gc"), QStringLiteral("读书器.exe")}))
            << "nothing made aside stays";

        EXPECT_EQ(temp.read(QStringLiteral("书.gc")), before) << "the open book is not written";
        // The source still reads kEditingAllowed, whatever code the copy was given.
        EXPECT_EQ(lockOf(bookPath), kEditingAllowed);
    }
}

TEST_F(PublishingTest, AnExistingFolderIsUsedAndAnEarlierCopyReplaced)
{
    // An older copy under the same name must be replaced, while an unrelated file must survive, so
    // the folder is reused, not cleared.
    temp.write(QStringLiteral("出版/书一.gc"), "an older copy");
    temp.write(QStringLiteral("出版/other.txt"), "kept");
    ASSERT_TRUE(PublishBook(*book, bookPath, temp.file(QStringLiteral("出版")), QStringLiteral("书一"),
                            kEditingForbidden)
                    .ok());
    EXPECT_EQ(lockOf(temp.file(QStringLiteral("出版/书一.gc"))), kEditingForbidden);
    EXPECT_EQ(temp.read(QStringLiteral("出版/other.txt")), QByteArray("kept"));
}

// A book under the published name that another writer holds (an editor has it open) is not
// replaced under it: the publish is refused naming the book, and that book stays as it was.
TEST_F(PublishingTest, ABookThatAnotherWriterHoldsIsNotReplaced)
{
    temp.write(QStringLiteral("出版/书一.gc"), "an open copy");
    std::unique_ptr<BookHold> editorsHold;
    // As long as editorsHold lives, the file is held by another writer and publishing under that
    // name must fail.
    ASSERT_TRUE(BookHold::take(temp.file(QStringLiteral("出版/书一.gc")), editorsHold).ok());

    const Status published = PublishBook(*book, bookPath, temp.file(QStringLiteral("出版")), QStringLiteral("书一"),
                                         kEditingForbidden);
    EXPECT_FALSE(published.ok());
    EXPECT_TRUE(published.message().contains(QStringLiteral("《书一》"))) << published.message().toStdString();
    EXPECT_EQ(temp.read(QStringLiteral("出版/书一.gc")), QByteArray("an open copy"));
    // Only the held file is left in the folder; with Hidden in the filter this shows no copy made
    // aside stayed behind.
    EXPECT_EQ(QDir(temp.file(QStringLiteral("出版"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("书一.gc")});

    // Releasing the hold shows the refusal came from the hold alone: the same publish then
    // succeeds and the copy carries the forbidden lock.
    editorsHold.reset();
    EXPECT_TRUE(PublishBook(*book, bookPath, temp.file(QStringLiteral("出版")), QStringLiteral("书一"),
                            kEditingForbidden)
                    .ok());
    EXPECT_EQ(lockOf(temp.file(QStringLiteral("出版/书一.gc"))), kEditingForbidden);
}

// A publish that fails takes away what it made: the copy made aside, and the folder with what
// it wrote there when the folder was its own. A folder that was there stays as it was.
TEST_F(PublishingTest, AFailedPublishLeavesNoFolderItMadeAndNoCopyHalfMade)
{
    temp.write(QStringLiteral("plainfile"), "not a folder");
    temp.write(QStringLiteral("有了/other.txt"), "kept");
    // This makes the copy's own path a folder, so the case below can only fail once the copy would
    // land.
    QDir().mkpath(temp.file(QStringLiteral("书名是文件夹/书一.gc")));
    const QString tooLong = QString(100, QChar(0x4e66)); // 300 bytes: no file name can be that long
    // The target is, in turn, a plain file, a path whose parent is missing, a new folder or an
    // existing one with the disk limited, a name too long, and a folder already sitting at the
    // copy's path.
    const struct {
        const char* folder;
        QString name;
        bool diskFull;
    } cases[] = {{"plainfile", QStringLiteral("书一"), false},
                 {"no/such/parent", QStringLiteral("书一"), false},
                 {"新", QStringLiteral("书一"), true},
                 {"新", tooLong, false},
                 {"有了", QStringLiteral("书一"), true},
                 {"书名是文件夹", QStringLiteral("书一"), false}};
    // Lists every entry under the temporary folder, hidden and nested ones included, sorted so
    // that two listings compare equal whatever order the iterator used.
    const auto everything = [this] {
        QStringList names;
        QDirIterator all(temp.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (all.hasNext())
            names << all.next();
        names.sort();
        return names;
    };
    // This is taken after the setup files exist, so only what a publish adds or removes shows as a
    // difference.
    const QStringList before = everything();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        std::optional<FileSizeLimit> full;
        // The limit is held only around the publish and dropped right after, so the checks and
        // lockOf below run without it.
        if (c.diskFull)
            full.emplace(1000);
        const Status s = PublishBook(*book, bookPath, temp.file(QString::fromUtf8(c.folder)), c.name, kEditingForbidden);
        full.reset();
        EXPECT_FALSE(s.ok());
        EXPECT_FALSE(s.message().isEmpty());
        EXPECT_FALSE(s.message().contains(QStringLiteral("/."))) << "the copy made aside is not named";
        // Both a folder the publish made and one that was already there must end up exactly as
        // before.
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(lockOf(bookPath), kEditingAllowed);
    }
}

// /bin/true exits with 0, so a zero from QProcess::execute shows that the published bytes run as a
// program.
TEST_F(PublishingTest, ThePublishedReaderRuns)
{
    // A real program as the reader: the copy must keep its bytes and be runnable.
    QFile shell(QStringLiteral("/bin/true"));
    ASSERT_TRUE(shell.open(QIODevice::ReadOnly));
    ASSERT_TRUE(book->writeProgram(shell.readAll()).ok());
    const QString folder = temp.file(QStringLiteral("出版"));
    ASSERT_TRUE(PublishBook(*book, bookPath, folder, QStringLiteral("书一"), QStringLiteral("9999")).ok());
    EXPECT_EQ(QProcess::execute(folder + QStringLiteral("/读书器.exe"), {}), 0);
}

} // namespace
