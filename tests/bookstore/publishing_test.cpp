#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"
#include "bookstore/publishing.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

namespace {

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
        EXPECT_EQ(s.ok(), c.name != nullptr) << c.typed;
        if (c.name) {
            EXPECT_EQ(name, QString::fromUtf8(c.name));
        }
    }
    QString name;
    EXPECT_EQ(PublishedName(QString(), name).message(), QStringLiteral("请输入出版书名！"));
}

class PublishingTest : public ::testing::Test {
protected:
    TempFolder temp;
    QString bookPath = temp.file(QStringLiteral("书.gc"));
    std::unique_ptr<BookFile> book = makeBook(bookPath, 3);

    QString lockOf(const QString& path)
    {
        std::unique_ptr<BookFile> other;
        EXPECT_TRUE(BookFile::open(path, DefaultBookPassword(), other).ok());
        QString code;
        EXPECT_TRUE(other->readEditLock(code).ok());
        return code;
    }
};

TEST_F(PublishingTest, CopiesTheBookAndTheReaderThenLocksTheOpenBook)
{
    const QByteArray before = temp.read(QStringLiteral("书.gc"));
    const QString folder = temp.file(QStringLiteral("出版"));
    ASSERT_TRUE(PublishBook(*book, bookPath, folder, QStringLiteral("书一"), QStringLiteral("1111")).ok());

    EXPECT_EQ(temp.read(QStringLiteral("出版/书一.gc")), before) << "the copy is the book as it was";
    EXPECT_EQ(temp.read(QStringLiteral("出版/读书器.exe")), QByteArray("PROGRAM"));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/读书器.exe")).isExecutable());
    EXPECT_EQ(lockOf(folder + QStringLiteral("/书一.gc")), QStringLiteral("9999"));
    EXPECT_EQ(lockOf(bookPath), QStringLiteral("1111"));
}

TEST_F(PublishingTest, AnExistingFolderIsUsedAndAnEarlierCopyReplaced)
{
    temp.write(QStringLiteral("出版/书一.gc"), "an older copy");
    temp.write(QStringLiteral("出版/other.txt"), "kept");
    const QByteArray before = temp.read(QStringLiteral("书.gc"));
    ASSERT_TRUE(PublishBook(*book, bookPath, temp.file(QStringLiteral("出版")), QStringLiteral("书一"), QString()).ok());
    EXPECT_EQ(temp.read(QStringLiteral("出版/书一.gc")), before);
    EXPECT_EQ(temp.read(QStringLiteral("出版/other.txt")), QByteArray("kept"));
    EXPECT_EQ(lockOf(bookPath), QString()) << "an empty code is stored too";
}

TEST_F(PublishingTest, AFailedStepLeavesTheOpenBooksLockAlone)
{
    temp.write(QStringLiteral("plainfile"), "not a folder");
    for (const QString& folder : {temp.file(QStringLiteral("plainfile")), temp.file(QStringLiteral("no/such/parent"))}) {
        const Status s = PublishBook(*book, bookPath, folder, QStringLiteral("书一"), QStringLiteral("1111"));
        EXPECT_FALSE(s.ok()) << folder.toStdString();
        EXPECT_FALSE(s.message().isEmpty());
        EXPECT_EQ(lockOf(bookPath), QStringLiteral("9999"));
    }
}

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
