#include <QFileInfo>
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

} // namespace
