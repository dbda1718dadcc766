#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"
#include "tests/app/commandlinerun.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/bookstore/jetpages.h"
#include "tests/support/tempfolder.h"

namespace {

class ImportCommand : public ::testing::Test {
protected:
    ImportCommand() { temp.write(QStringLiteral("old.gc"), JetBookBytes(jetBookOf(4))); }
    Outcome import() { return run({QStringLiteral("import"), oldPath(), newPath()}); }
    QString oldPath() const { return temp.file(QStringLiteral("old.gc")); }
    QString newPath() const { return temp.file(QStringLiteral("new.gc")); }

    TempFolder temp;
};

TEST_F(ImportCommand, WritesTheNewBookAndLeavesTheOldOneAsItWas)
{
    const QByteArray old = temp.read(QStringLiteral("old.gc"));
    const Outcome r = import();

    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, newPath() + QStringLiteral("\n"));
    EXPECT_TRUE(r.err.isEmpty());
    std::unique_ptr<BookFile> book;
    ASSERT_TRUE(BookFile::open(newPath(), BookPassword(), book));
    EXPECT_EQ(storedPages(*book), jetBookOf(4).pages);
    EXPECT_EQ(temp.read(QStringLiteral("old.gc")), old);
}

TEST_F(ImportCommand, RefusesToOverwriteAnExistingBook)
{
    temp.write(QStringLiteral("new.gc"), "mine");
    const Outcome r = import();

    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, QStringLiteral("folvenn: 有同名文件！\n"));
    EXPECT_EQ(temp.read(QStringLiteral("new.gc")), "mine");
}

// A missing file, one of our own books and any other file are each refused in their own words,
// and nothing is written.
TEST_F(ImportCommand, TellsAMissingFileANewBookAndAnyOtherFileApart)
{
    makeBook(temp.file(QStringLiteral("ours.gc")), 1);
    temp.write(QStringLiteral("notes.gc"), "a shopping list\n");
    const struct {
        const char* name;
        const char* says; // %1: the file
    } cases[] = {{"missing.gc", "找不到书本文件“%1”。"},
                 {"ours.gc", "“%1”已经是新的书本文件，不用转换。"},
                 {"notes.gc", "“%1”不是旧版书本文件。"}};
    for (const auto& c : cases) {
        const QString file = temp.file(QString::fromUtf8(c.name));
        const Outcome r = run({QStringLiteral("import"), file, newPath()});
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_EQ(r.err, QStringLiteral("folvenn: ") + QString::fromUtf8(c.says).arg(file) + QLatin1Char('\n'));
        EXPECT_FALSE(QFileInfo::exists(newPath())) << c.name;
    }
}

TEST_F(ImportCommand, NamesThePagesItFoundDamaged)
{
    JetBookContent content = jetBookOf(2);
    content.pages[1] = "not a picture";
    temp.write(QStringLiteral("old.gc"), JetBookBytes(content));
    const Outcome r = import();

    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, QStringLiteral("folvenn: 书本文件已损坏：第 1 页不是图片，已换成空白页。\n"));
}

// The real program on damaged old books, started in a folder of its own: each import ends in its
// message within the reading process's limits (lowered here, so that a runaway ends sooner), and
// nothing changes but the new book where one is made: no working copy or journal beside it, no
// core file where the program was started.
TEST_F(ImportCommand, DamagedOldBooksEndInTheirMessageAndChangeNothingElse)
{
    JetBookContent pageChain = jetBookOf(5);  // page 4 needs a chain of long-value pages
    pageChain.movie = "short movie";
    pageChain.loopingChains = true;
    JetBookContent slowChain = pageChain;  // one byte a link: it grows slowly, with no end
    slowChain.chainLinkBytes = 1;
    JetBookContent huge = jetBookOf(2);
    huge.hugeLengths = true;
    const QByteArray whole = JetBookBytes(jetBookOf(6));
    const struct {
        const char* name;
        QByteArray bytes;
        int code;
        const char* err;  // %1: the old book
        bool runaway;     // see JetImport.DamagedBooksEndInTheirMessageAndLeaveNothingBehind
    } cases[] = {
        {"a page's chain loops", JetBookBytes(pageChain), 0, "folvenn: 书本文件已损坏：只存有 4 页，缺少的第 4 页已换成空白页。\n", true},
        {"a page's chain loops slowly", JetBookBytes(slowChain), 1, "folvenn: 这个旧版书本文件已损坏，不能转换\n", false},
        {"huge lengths", JetBookBytes(huge), 1, "folvenn: 书本文件“%1”已损坏：读不到 swf。\n", false},
        {"cut short", whole.left(whole.size() - 2 * 4096), 0, "folvenn: 书本文件已损坏：只存有 4 页，缺少的第 4、5 页已换成空白页。\n", false},
    };
    QDir().mkpath(temp.file(QStringLiteral("started here")));
    QProcessEnvironment limits = QProcessEnvironment::systemEnvironment();
    limits.insert(QStringLiteral("FOLVENN_OLD_BOOK_MEMORY_MB"), QStringLiteral("128"));
    limits.insert(QStringLiteral("FOLVENN_OLD_BOOK_CPU_SECONDS"), QStringLiteral("2"));
    for (const auto& c : cases) {
        QFile::remove(newPath());
        temp.write(QStringLiteral("old.gc"), c.bytes);
        QProcess folvenn;
        folvenn.setProcessEnvironment(limits);
        folvenn.setWorkingDirectory(temp.file(QStringLiteral("started here")));
        folvenn.start(QCoreApplication::applicationDirPath() + QStringLiteral("/folvenn"),
                      {QStringLiteral("import"), oldPath(), newPath()});
        ASSERT_TRUE(folvenn.waitForFinished(-1)) << c.name;

        EXPECT_EQ(folvenn.exitStatus(), QProcess::NormalExit) << c.name;
        const QString err = QString::fromUtf8(folvenn.readAllStandardError());
        const bool endedAtTimeLimit = c.runaway && err == QStringLiteral("folvenn: 这个旧版书本文件已损坏，不能转换\n");
        const int code = endedAtTimeLimit ? 1 : c.code;
        EXPECT_EQ(folvenn.exitCode(), code) << c.name;
        if (!endedAtTimeLimit) {
            EXPECT_EQ(err, QString::fromUtf8(c.err).replace(QStringLiteral("%1"), oldPath())) << c.name;
        }
        EXPECT_EQ(temp.read(QStringLiteral("old.gc")), c.bytes) << c.name;
        const QStringList books = code == 0 ? QStringList{"new.gc", "old.gc"} : QStringList{"old.gc"};
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), books) << c.name;
        EXPECT_TRUE(QDir(temp.file(QStringLiteral("started here"))).isEmpty()) << c.name;
    }
}

} // namespace
