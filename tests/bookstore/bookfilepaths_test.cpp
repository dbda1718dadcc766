#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "bookstore/bookfilepaths.h"
#include "bookstore/bookpassword.h"
#include "bookstore/publishing.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

namespace {

// A name of the given length in bytes: Chinese characters of three bytes, then Latin letters.
QString nameOfBytes(int bytes)
{
    return QString(bytes / 3, QChar(0x4e66)) + QString(bytes % 3, QLatin1Char('a'));
}

TEST(BookFilePaths, ANewBookNameMustLeaveRoomForItsJournal)
{
    TempFolder temp;
    const struct {
        int nameBytes;
        bool accepted;
    } cases[] = {{10, true}, {247, true}, {248, false}, {255, false}};
    for (const auto& c : cases) {
        const QString path = temp.file(nameOfBytes(c.nameBytes - 3) + QStringLiteral(".gc"));
        ASSERT_EQ(QFile::encodeName(QFileInfo(path).fileName()).size(), c.nameBytes);
        const Status s = CheckNewBookPath(path);
        EXPECT_EQ(s.ok(), c.accepted) << c.nameBytes;
        if (!c.accepted) {
            EXPECT_TRUE(s.message().contains(QStringLiteral("太长"))) << s.message().toStdString();
        }
    }
}

// The longest name a new book may have is saved both ways: as a whole copy beside it and page by
// page with a journal beside it.
TEST(BookFilePaths, ABookWithTheLongestNameIsSavedWholeAndInPlace)
{
    TempFolder temp;
    const QString path = temp.file(nameOfBytes(244) + QStringLiteral(".gc"));
    ASSERT_TRUE(CheckNewBookPath(path).ok());
    auto book = makeBook(path, 2);
    ASSERT_TRUE(book->savePages(3, [](int page, QByteArray& bytes) {
                        bytes = pageBytes(page, "whole");
                        return Status::Ok();
                    }).ok());
    BookFile::PageRows rows;
    ASSERT_TRUE(book->readPageRows(rows).ok());
    ASSERT_TRUE(book->beginPageChanges().ok());
    ASSERT_TRUE(book->replacePage(rows, 1, "in place").ok());
    ASSERT_TRUE(book->commitPageChanges().ok());
    EXPECT_EQ(storedPages(*book),
              (QList<QByteArray>{pageBytes(0, "whole"), "in place", pageBytes(2, "whole"), pageBytes(3, "whole")}));
}

// A path the database cannot open is named as too long, not as a wrong password; a new book or a
// published copy is refused there before anything is written.
TEST(BookFilePaths, APathTooLongForTheDatabaseIsRefusedWithItsReason)
{
    TempFolder temp;
    QString folder = temp.path();
    while (QFile::encodeName(folder).size() < 520)
        folder += QLatin1Char('/') + QString(60, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/书.gc");
    EXPECT_FALSE(CheckNewBookPath(path).ok());

    makeBook(temp.file(QStringLiteral("书.gc")), 1).reset();
    ASSERT_TRUE(QFile::copy(temp.file(QStringLiteral("书.gc")), path));
    std::unique_ptr<BookFile> book;
    const Status opened = BookFile::open(path, DefaultBookPassword(), book);
    EXPECT_FALSE(opened.ok());
    EXPECT_TRUE(opened.message().contains(QStringLiteral("太长"))) << opened.message().toStdString();
    EXPECT_FALSE(opened.message().contains(QStringLiteral("密码")));

    auto source = makeBook(temp.file(QStringLiteral("源.gc")), 1);
    const Status published = PublishBook(*source, temp.file(QStringLiteral("源.gc")), folder,
                                         nameOfBytes(30), QStringLiteral("1111"));
    EXPECT_FALSE(published.ok());
    EXPECT_FALSE(QFileInfo::exists(folder + QLatin1Char('/') + nameOfBytes(30) + QStringLiteral(".gc")));
}

// An empty or cut-off file says what is wrong with it instead of blaming the password, whether
// opening it fails or reading it later does.
TEST(BookFilePaths, EmptyAndTruncatedBooksAreNotReportedAsAWrongPassword)
{
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("书.gc"));
    makeBook(path, 3).reset();
    const QByteArray whole = temp.read(QStringLiteral("书.gc"));
    for (const qsizetype keep : {qsizetype(0), qsizetype(100), whole.size() / 2 + 300, whole.size() - 300}) {
        SCOPED_TRACE(keep);
        temp.write(QStringLiteral("书.gc"), whole.left(keep));
        std::unique_ptr<BookFile> book;
        Status s = BookFile::open(path, DefaultBookPassword(), book);
        if (s) {
            qint16 lastPage = 0;
            QString lock;
            QByteArray bytes;
            s = book->readLastPage(lastPage);
            if (s)
                s = book->readEditLock(lock);
            if (s)
                s = book->walkPages([](int, const QByteArray&) { return Status::Ok(); });
            if (s)
                s = book->readProgram(bytes);
            if (s)
                s = book->readMovie(bytes);
        }
        ASSERT_FALSE(s.ok());
        EXPECT_TRUE(s.message().contains(keep == 0 ? QStringLiteral("空文件") : QStringLiteral("已损坏")))
            << s.message().toStdString();
        EXPECT_FALSE(s.message().contains(QStringLiteral("密码"))) << s.message().toStdString();
    }
}

// A save whose copy cannot be made in the book's folder says why, and keeps the book.
TEST(BookFilePaths, ASaveWhoseCopyCannotBeMadeNamesTheReason)
{
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("书.gc"));
    auto book = makeBook(path, 1);
    // Something the copy cannot replace stands where it would be written.
    ASSERT_TRUE(QDir().mkdir(SaveCopyPathOf(path)));
    temp.write(QFileInfo(SaveCopyPathOf(path)).fileName() + QStringLiteral("/inside"), "x");
    const Status s = book->savePages(1, [](int page, QByteArray& bytes) {
        bytes = pageBytes(page, "new");
        return Status::Ok();
    });
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.message().endsWith(QStringLiteral("：")));
    EXPECT_TRUE(s.message().contains(QStringLiteral("（"))) << s.message().toStdString();
    EXPECT_EQ(storedPages(*book), (QList<QByteArray>{pageBytes(0), pageBytes(1)}));
}

TEST(BookFilePaths, TheSaveCopyHasAShortNameOfItsOwnForEachBook)
{
    const QString a = SaveCopyPathOf(QStringLiteral("/books/") + nameOfBytes(247));
    const QString b = SaveCopyPathOf(QStringLiteral("/books/another.gc"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("/books/.fv-")));
    EXPECT_LE(QFile::encodeName(QFileInfo(a).fileName()).size(), 32);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, SaveCopyPathOf(QStringLiteral("/books/") + nameOfBytes(247)));
}

} // namespace
