#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"
#include "bookstore/jetimport.h"
#include "bookstore/pagefiles.h"
#include "bookstore/programfolder.h"
#include "tests/bookstore/bookfixtures.h"
#include "platform/systemerror.h"
#include "tests/bookstore/jetpages.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

namespace {

// A program folder whose template book carries our reader program, "PROGRAM".
class JetImport : public ::testing::Test {
protected:
    // The reading process gets little memory, so that a runaway allocation ends sooner.
    void SetUp() override
    {
        makeBook(TemplateBookPath(), 0);
        qputenv("FOLVENN_OLD_BOOK_MEMORY_MB", "128");
    }
    void TearDown() override
    {
        qunsetenv("FOLVENN_OLD_BOOK_MEMORY_MB");
        qunsetenv("FOLVENN_OLD_BOOK_CPU_SECONDS");
    }

    // Writes the fixture, converts it and checks the old file kept every byte.
    Status convert(const JetBookContent& content, ExtractReport& report)
    {
        return convertBytes(JetBookBytes(content), report);
    }
    Status convertBytes(const QByteArray& bytes, ExtractReport& report)
    {
        temp.write(QStringLiteral("old.gc"), bytes);
        const Status s = ConvertJetBook(oldPath(), newPath(), report);
        EXPECT_EQ(temp.read(QStringLiteral("old.gc")), bytes);
        return s;
    }
    std::unique_ptr<BookFile> converted()
    {
        std::unique_ptr<BookFile> book;
        const Status s = BookFile::open(newPath(), BookPassword(), book);
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        return book;
    }
    QString oldPath() const { return temp.file(QStringLiteral("old.gc")); }
    QString newPath() const { return temp.file(QStringLiteral("new.gc")); }

    TempFolder temp;
};

class JetImportSizes : public JetImport, public ::testing::WithParamInterface<int> {};

TEST_P(JetImportSizes, KeepsEveryPageByteForByteWithYs1TheLockAndTheMovie)
{
    const JetBookContent content = jetBookOf(GetParam());
    ExtractReport report;
    ASSERT_TRUE(convert(content, report));

    std::unique_ptr<BookFile> book = converted();
    EXPECT_EQ(storedPages(*book), content.pages);
    qint16 lastPage = 0;
    QString lock;
    QByteArray program, movie;
    ASSERT_TRUE(book->readLastPage(lastPage) && book->readEditLock(lock) && book->readProgram(program) &&
                book->readMovie(movie));
    EXPECT_EQ(lastPage, GetParam() - 1);
    EXPECT_EQ(lock, QStringLiteral("9999"));
    EXPECT_EQ(program, "PROGRAM");
    EXPECT_EQ(movie, content.movie);
    EXPECT_FALSE(report.damaged());
    EXPECT_EQ(report.storedPages, GetParam());
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"new.gc", "old.gc"}));
}

INSTANTIATE_TEST_SUITE_P(Pages, JetImportSizes, ::testing::Values(1, 20, 300));

TEST_F(JetImport, ReadsBooksWithAPasswordAndEncodedPages)
{
    JetBookContent content = jetBookOf(12);
    content.password = QStringLiteral("secret");
    content.encodingKey = 0x1234abcd;
    content.editLock = QStringLiteral("1111");
    ExtractReport report;
    ASSERT_TRUE(convert(content, report));

    std::unique_ptr<BookFile> book = converted();
    EXPECT_EQ(storedPages(*book), content.pages);
    QString lock;
    ASSERT_TRUE(book->readEditLock(lock));
    EXPECT_EQ(lock, QStringLiteral("1111"));
}

// A conversion killed before it could clean up leaves its working file and journal; the next
// conversion into that folder removes them, but never a file a running conversion holds.
TEST_F(JetImport, WorkingFilesAKilledConversionLeftAreRemovedByTheNext)
{
    temp.write(QStringLiteral(".fv-dead01.converting"), "a killed conversion's book");
    temp.write(QStringLiteral(".fv-dead01.converting-journal"), "its journal");
    temp.write(QStringLiteral(".fv-live01.converting"), "a running conversion's book");
    temp.write(QStringLiteral("keep.converting"), "someone's own file");
    const int running = ::open(QFile::encodeName(temp.file(QStringLiteral(".fv-live01.converting"))).constData(),
                               O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    ExtractReport report;
    ASSERT_TRUE(convert(jetBookOf(2), report));
    EXPECT_FALSE(QFile::exists(temp.file(QStringLiteral(".fv-dead01.converting"))));
    EXPECT_FALSE(QFile::exists(temp.file(QStringLiteral(".fv-dead01.converting-journal"))));
    EXPECT_EQ(temp.read(QStringLiteral(".fv-live01.converting")), "a running conversion's book");
    EXPECT_EQ(temp.read(QStringLiteral("keep.converting")), "someone's own file");
    ::close(running);
    EXPECT_EQ(QDir(temp.path()).entryList({QStringLiteral(".fv-*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral(".fv-live01.converting")});
}

TEST_F(JetImport, RefusesToReplaceAFileOfTheNewName)
{
    temp.write(QStringLiteral("new.gc"), "already here");
    ExtractReport report;
    const Status s = convert(jetBookOf(2), report);

    EXPECT_EQ(s.message(), QStringLiteral("有同名文件！"));
    EXPECT_EQ(temp.read(QStringLiteral("new.gc")), "already here");
}

TEST_F(JetImport, PagesTheOldFileLacksAreWrittenBlankAndNamed)
{
    JetBookContent content = jetBookOf(3);
    content.lastPage = 5;
    ExtractReport report;
    ASSERT_TRUE(convert(content, report));

    const QList<QByteArray> pages = storedPages(*converted());
    ASSERT_EQ(pages.size(), 6);
    EXPECT_EQ(pages.mid(0, 3), content.pages);
    EXPECT_EQ(pages[5], BlankPageJpeg());
    EXPECT_EQ(report.blankPages, (QList<int>{3, 4, 5}));
    EXPECT_EQ(report.damageMessage(), QStringLiteral("书本文件已损坏：只存有 3 页，缺少的第 3、4、5 页已换成空白页。"));
}

TEST_F(JetImport, PagesCutOffTheEndOfTheFileAreWrittenBlankAndNamed)
{
    const JetBookContent content = jetBookOf(10);
    const QByteArray whole = JetBookBytes(content);
    ExtractReport report;
    ASSERT_TRUE(convertBytes(whole.left(whole.size() - 3 * 4096), report));

    const QList<QByteArray> pages = storedPages(*converted());
    ASSERT_EQ(pages.size(), 10);
    EXPECT_EQ(pages.first(), content.pages.first());
    EXPECT_EQ(pages.last(), BlankPageJpeg());
    ASSERT_FALSE(report.blankPages.isEmpty());
    EXPECT_EQ(report.blankPages.last(), 9);
    EXPECT_EQ(report.storedPages + report.blankPages.size(), 10);
}

TEST_F(JetImport, ValuesThatAreNoPicturesAreWrittenBlankAndNamed)
{
    JetBookContent content = jetBookOf(4);
    content.pages[2] = "no picture at all";
    ExtractReport report;
    ASSERT_TRUE(convert(content, report));

    const QList<QByteArray> pages = storedPages(*converted());
    EXPECT_EQ(pages[1], content.pages[1]);
    EXPECT_EQ(pages[2], BlankPageJpeg());
    EXPECT_EQ(report.notPictures, QList<int>{2});
    EXPECT_EQ(report.damageMessage(), QStringLiteral("书本文件已损坏：第 2 页不是图片，已换成空白页。"));
}

TEST_F(JetImport, RowsPastYs1AreCountedAndLeftOut)
{
    JetBookContent content = jetBookOf(5);
    content.lastPage = 2;
    ExtractReport report;
    ASSERT_TRUE(convert(content, report));

    EXPECT_EQ(storedPages(*converted()), content.pages.mid(0, 3));
    EXPECT_EQ(report.pagesPastLast, 2);
}

// Damaged old books as the Jet writer makes them. Each ends in its message or with the pages it
// lost named, within the reading process's limits, and leaves nothing but the old file (and the
// new book when one is made): no working copy, no journal.
TEST_F(JetImport, DamagedBooksEndInTheirMessageAndLeaveNothingBehind)
{
    qputenv("FOLVENN_OLD_BOOK_CPU_SECONDS", "2");  // the fixtures are small
    JetBookContent pageChain = jetBookOf(5);  // page 4 needs a chain of long-value pages
    pageChain.movie = "short movie";
    pageChain.loopingChains = true;
    JetBookContent slowChain = pageChain;  // one byte a link: it grows slowly, with no end
    slowChain.chainLinkBytes = 1;
    JetBookContent movieChain = jetBookOf(2);
    movieChain.loopingChains = true;
    JetBookContent huge = jetBookOf(3);
    huge.hugeLengths = true;
    const QByteArray whole = JetBookBytes(jetBookOf(10));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;  // %1: the old file; empty: converted
        QList<int> blankPages;
        bool runaway;  // a chain that grows fast: see below
    } cases[] = {
        {"a page's chain loops", JetBookBytes(pageChain), "", {4}, true},
        {"a page's chain loops slowly", JetBookBytes(slowChain), "这个旧版书本文件已损坏，不能转换", {}, false},
        {"the movie's chain loops", JetBookBytes(movieChain), "书本文件“%1”已损坏：读不到 swf。", {}, true},
        {"huge lengths", JetBookBytes(huge), "书本文件“%1”已损坏：读不到 swf。", {}, false},
        {"cut between pages", whole.left(whole.size() - 3 * 4096), "", {9}, false},
        {"cut inside a page", whole.left(whole.size() - 3 * 4096 - 1000), "", {9}, false},
    };
    for (const auto& c : cases) {
        QFile::remove(newPath());
        ExtractReport report;
        const Status s = convertBytes(c.bytes, report);
        // A fast-growing chain ends at whichever limit it meets first: the memory limit (the
        // value is unreadable), or the processor-time limit where growing costs more time than
        // memory, as in a sanitized build, whose allocator copies what the system would remap.
        if (c.runaway && s.message() == QStringLiteral("这个旧版书本文件已损坏，不能转换")) {
            EXPECT_TRUE(report.blankPages.isEmpty()) << c.name;
        } else {
            EXPECT_EQ(s.message(), QString::fromUtf8(c.message).replace(QStringLiteral("%1"), oldPath())) << c.name;
            EXPECT_EQ(report.blankPages, c.blankPages) << c.name;
        }
        const QStringList left = s ? QStringList{"new.gc", "old.gc"} : QStringList{"old.gc"};
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), left) << c.name;
    }
}

// A disk that fills up while the new book is made: the message names the book the user asked
// for, never the name it is written under, and the system's reason.
TEST_F(JetImport, AFullDiskIsNamedOnTheNewBookWithItsReason)
{
    const qint64 templateSize = QFileInfo(TemplateBookPath()).size();
    temp.write(QStringLiteral("old.gc"), JetBookBytes(jetBookOf(20)));
    const struct {
        const char* name;
        qint64 room;
        const char* message;  // %1: the new book, %2: the reason
    } cases[] = {{"the template's copy", templateSize / 2, "不能建立书本文件“%1”：%2"},
                 {"the pages", templateSize + 4096, "不能写入书本文件“%1”：%2"}};
    for (const auto& c : cases) {
        ExtractReport report;
        Status s = Status::Ok();
        {
            FileSizeLimit full(c.room);
            s = ConvertJetBook(oldPath(), newPath(), report);
        }
        EXPECT_EQ(s.message(), QString::fromUtf8(c.message).arg(newPath(), SystemErrorText(EFBIG))) << c.name;
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.gc"}) << c.name;
    }
}

TEST_F(JetImport, AFileThatIsNoOldBookWritesNothing)
{
    ExtractReport report;
    temp.write(QStringLiteral("old.gc"), QByteArray(8192, 'x'));
    EXPECT_FALSE(ConvertJetBook(oldPath(), newPath(), report));
    EXPECT_FALSE(QFileInfo::exists(newPath()));
}

} // namespace
