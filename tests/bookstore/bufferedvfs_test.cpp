#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "bookstore/bookpassword.h"
#include "bookstore/bufferedvfs.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempfolder.h"

namespace {

// One file opened through the VFS, as sqlite opens a database.
class VfsFile {
public:
    explicit VfsFile(const QString& path)
        : vfs_(sqlite3_vfs_find(BufferedVfsName())), name_(QFile::encodeName(path)),
          memory_(size_t(vfs_->szOsFile))
    {
        int flags = 0;
        EXPECT_EQ(vfs_->xOpen(vfs_, name_.constData(), file(),
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MAIN_DB, &flags),
                  SQLITE_OK);
    }
    ~VfsFile() { file()->pMethods->xClose(file()); }

    int write(const QByteArray& bytes, qint64 offset)
    {
        return file()->pMethods->xWrite(file(), bytes.constData(), int(bytes.size()), offset);
    }
    QByteArray read(int amount, qint64 offset)
    {
        QByteArray bytes(amount, '\0');
        EXPECT_EQ(file()->pMethods->xRead(file(), bytes.data(), amount, offset), SQLITE_OK);
        return bytes;
    }
    int sync() { return file()->pMethods->xSync(file(), SQLITE_SYNC_NORMAL); }
    int lock(int level) { return file()->pMethods->xLock(file(), level); }
    int unlock(int level) { return file()->pMethods->xUnlock(file(), level); }

private:
    sqlite3_file* file() { return reinterpret_cast<sqlite3_file*>(memory_.data()); }

    sqlite3_vfs* vfs_;
    QByteArray name_;
    std::vector<std::max_align_t> memory_;
};

QByteArray block(char fill)
{
    return QByteArray(1024, fill);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class BufferedVfsFile : public ::testing::Test {
protected:
    BufferedVfsFile()
    {
        // 256 blocks of 1 KiB: block n is filled with 'a' + n % 26.
        QByteArray bytes;
        for (int n = 0; n < 256; ++n)
            bytes += block(char('a' + n % 26));
        temp.write(QStringLiteral("file.db"), bytes);
    }

    TempFolder temp;
    QString path = temp.file(QStringLiteral("file.db"));
};

TEST_F(BufferedVfsFile, ReadsSeeTheHandlesOwnWritesAndAnotherHandlesAfterALockChange)
{
    VfsFile a(path);
    VfsFile b(path);
    ASSERT_EQ(a.lock(SQLITE_LOCK_SHARED), SQLITE_OK);
    // Reading on block after block reads ahead over the next ones.
    EXPECT_EQ(a.read(1024, 10 * 1024), block('k'));
    EXPECT_EQ(a.read(1024, 11 * 1024), block('l'));
    EXPECT_EQ(a.read(1024, 12 * 1024), block('m'));

    // Its own write over bytes it read ahead.
    ASSERT_EQ(a.write(block('1'), 13 * 1024), SQLITE_OK);
    EXPECT_EQ(a.read(1024, 13 * 1024), block('1'));

    // Another handle's write, seen once the lock has changed, as sqlite takes locks between
    // transactions.
    EXPECT_EQ(a.read(1024, 14 * 1024), block('o'));
    ASSERT_EQ(a.unlock(SQLITE_LOCK_NONE), SQLITE_OK);
    ASSERT_EQ(b.write(block('2'), 15 * 1024), SQLITE_OK);
    ASSERT_EQ(b.sync(), SQLITE_OK);
    ASSERT_EQ(a.lock(SQLITE_LOCK_SHARED), SQLITE_OK);
    EXPECT_EQ(a.read(1024, 15 * 1024), block('2'));
    ASSERT_EQ(a.unlock(SQLITE_LOCK_NONE), SQLITE_OK);
}

TEST_F(BufferedVfsFile, GatheredWritesReachTheFileBySyncAndByUnlock)
{
    VfsFile a(path);
    for (int n = 0; n < 8; ++n)
        ASSERT_EQ(a.write(block('S'), (20 + n) * 1024), SQLITE_OK);
    ASSERT_EQ(a.sync(), SQLITE_OK);
    EXPECT_EQ(fileBytes(path).mid(20 * 1024, 8 * 1024), QByteArray(8 * 1024, 'S'));

    ASSERT_EQ(a.lock(SQLITE_LOCK_SHARED), SQLITE_OK);
    ASSERT_EQ(a.lock(SQLITE_LOCK_RESERVED), SQLITE_OK);
    for (int n = 0; n < 8; ++n)
        ASSERT_EQ(a.write(block('U'), (40 + n) * 1024), SQLITE_OK);
    ASSERT_EQ(a.unlock(SQLITE_LOCK_NONE), SQLITE_OK);
    EXPECT_EQ(fileBytes(path).mid(40 * 1024, 8 * 1024), QByteArray(8 * 1024, 'U'));
}

// A gathered write that fails is reported once by the next call sqlite heeds, and the file
// can be written again afterwards.
TEST_F(BufferedVfsFile, AWriteTheDiskCannotHoldFailsTheSync)
{
    VfsFile a(path);
    {
        FileSizeLimit full(QFileInfo(path).size());
        for (int n = 0; n < 4; ++n)
            ASSERT_EQ(a.write(block('F'), (256 + n) * 1024), SQLITE_OK);
        EXPECT_NE(a.sync(), SQLITE_OK);
    }
    EXPECT_EQ(QFileInfo(path).size(), 256 * 1024);
    ASSERT_EQ(a.write(block('G'), 256 * 1024), SQLITE_OK);
    EXPECT_EQ(a.sync(), SQLITE_OK);
    EXPECT_EQ(fileBytes(path).mid(256 * 1024), block('G'));
}

// Pages spanning many database pages, so that reading them reads ahead.
QByteArray largePage(int page, char fill)
{
    return pageBytes(page, "large") + QByteArray(20 * 1024, fill);
}

std::unique_ptr<BookFile> openBook(const QString& path)
{
    std::unique_ptr<BookFile> book;
    const Status s = BookFile::open(path, DefaultBookPassword(), book);
    EXPECT_TRUE(s.ok()) << s.message().toStdString();
    return book;
}

// Two connections to one book, as two programs would have it open: what one commits, the
// other reads at its next read, even though it read ahead over those bytes before.
TEST(BufferedVfs, ReadersSeeWhatAnotherConnectionCommitted)
{
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("shared.gc"));
    constexpr int kLastPage = 6;
    {
        std::unique_ptr<BookFile> book;
        ASSERT_TRUE(BookFile::create(path, DefaultBookPassword(), book).ok());
        ASSERT_TRUE(book->savePages(kLastPage, [](int page, QByteArray& bytes) {
                            bytes = largePage(page, 'o');
                            return Status::Ok();
                        }).ok());
    }
    QList<QByteArray> old;
    for (int n = 0; n <= kLastPage; ++n)
        old.append(largePage(n, 'o'));
    QList<QByteArray> changed = old;
    changed[5] = largePage(5, 'n');
    changed[2] = largePage(2, 'n');

    auto writer = openBook(path);
    auto reader = openBook(path);
    BookFile::PageRows rows;
    ASSERT_TRUE(writer->readPageRows(rows).ok());
    // Page 5's old rows become free space.
    ASSERT_TRUE(writer->beginPageChanges().ok());
    ASSERT_TRUE(writer->replacePage(rows, 5, changed[5]).ok());
    ASSERT_TRUE(writer->commitPageChanges().ok());

    // Reading page 4 reads ahead over that free space, which page 2's new bytes then fill.
    QByteArray bytes;
    ASSERT_TRUE(reader->readPage(rows, 4, bytes).ok());
    ASSERT_EQ(bytes, old[4]);
    ASSERT_TRUE(writer->beginPageChanges().ok());
    ASSERT_TRUE(writer->replacePage(rows, 2, changed[2]).ok());
    ASSERT_TRUE(reader->readPage(rows, 2, bytes).ok());
    EXPECT_EQ(bytes, old[2]) << "nothing is seen before the commit";
    ASSERT_TRUE(writer->commitPageChanges().ok());

    ASSERT_TRUE(reader->readPage(rows, 2, bytes).ok());
    EXPECT_EQ(bytes, changed[2]);
    EXPECT_EQ(storedPages(*reader), changed);
    // And a program that reads the file without this layer.
    EXPECT_EQ(queryBookFile(path, "SELECT substr(tp, -1) FROM tupian WHERE rowid = 3"), QStringLiteral("n"));
}

} // namespace
