/*
 * Checks the atomic writers: the three write functions and a DurableFileWriter fed in pieces must
 * make or replace a file whole, name the path in any failure, and leave no other file beside it.
 * The full-disk test writes under a FileSizeLimit of 1000 while it is in scope.
 */
#include <csignal>
#include <sys/resource.h>
#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/atomicfile.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempfolder.h"

namespace {

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // still be caught.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

using WriteFunction = Status (*)(const QString& path, const QByteArray& bytes);

// A file written as the PDF edition writes one: pieces small and larger than the writer's
// buffer, and page-sized ones that fill the buffer more than once, then committed.
Status WriteInPieces(const QString& path, const QByteArray& bytes)
{
    DurableFileWriter file(path);
    qsizetype at = 0;
    // The pieces add up to 621,751 bytes; for 700,000 bytes the last write adds the other 78,249.
    QList<qsizetype> pieces{1, 700, 300000, 50};
    pieces.append(QList<qsizetype>(8, 40000));
    for (qsizetype piece : std::as_const(pieces)) {
        // Keeps each piece within the bytes left: for "new page" the pieces are 1 and 7, then
        // zero-length.
        piece = std::min(piece, bytes.size() - at);
        file.write(bytes.constData() + at, piece);
        at += piece;
    }
    file.write(bytes.mid(at));
    // The size is checked only when writing has not failed, as under the full-disk limit.
    if (file.status().ok()) {
        EXPECT_EQ(file.size(), bytes.size());
    }
    return file.commit();
}

// Files kept, scratch files and files written durably get the same guarantees.
class AtomicWrite : public ::testing::TestWithParam<WriteFunction> {
protected:
    Status write(const QString& path, const QByteArray& bytes) const { return GetParam()(path, bytes); }
};

INSTANTIATE_TEST_SUITE_P(KeptScratchAndDurable, AtomicWrite,
                         ::testing::Values(&WriteFileAtomically, &WriteScratchFileAtomically, &WriteFileDurably,
                                           &WriteInPieces));

TEST_P(AtomicWrite, ManyPiecesMakeTheFileTheyAddUpTo)
{
    TempFolder folder;
    // A pattern of period 251, so most dropped or misplaced pieces change the bytes read back.
    QByteArray bytes(700000, Qt::Uninitialized);
    for (qsizetype n = 0; n < bytes.size(); ++n)
        bytes[n] = char(n * 7 % 251);
    ASSERT_TRUE(write(folder.file(QStringLiteral("book.pdf")), bytes).ok());
    EXPECT_EQ(folder.read(QStringLiteral("book.pdf")), bytes);
}

TEST(DurableFileWriterTest, AFileNeverCommittedLeavesTheOldOneAndNothingBeside)
{
    TempFolder folder;
    folder.write(QStringLiteral("book.pdf"), "an earlier edition");
    {
        // Destroyed without commit: the temporary file exists while writing and is gone
        // afterwards.
        DurableFileWriter file(folder.file(QStringLiteral("book.pdf")));
        EXPECT_TRUE(file.write(QByteArray(400000, 'x')));
        EXPECT_TRUE(file.flush());
        EXPECT_TRUE(QFileInfo::exists(file.temporaryPath()));
    }
    EXPECT_EQ(folder.read(QStringLiteral("book.pdf")), "an earlier edition");
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("book.pdf")});
}

TEST_P(AtomicWrite, ReplacesTheFileOrMakesIt)
{
    TempFolder folder;
    folder.write(QStringLiteral("page.jpg"), "old page");
    ASSERT_TRUE(write(folder.file(QStringLiteral("page.jpg")), "new page").ok());
    ASSERT_TRUE(write(folder.file(QStringLiteral("new.jpg")), "first").ok());
    EXPECT_EQ(folder.read(QStringLiteral("page.jpg")), "new page");
    EXPECT_EQ(folder.read(QStringLiteral("new.jpg")), "first");
    EXPECT_EQ(filesIn(folder.path()), (QStringList{QStringLiteral("new.jpg"), QStringLiteral("page.jpg")}));
}

TEST_P(AtomicWrite, AFolderThatCannotBeWrittenIsAnErrorNamingTheFile)
{
    TempFolder folder;
    folder.write(QStringLiteral("file"), "a file, not a folder");
    QDir(folder.path()).mkdir(QStringLiteral("page.jpg"));
    // A missing folder, a file where a folder should be, and a folder where the file should be.
    for (const char* name : {"missing/page.jpg", "file/page.jpg", "page.jpg"}) {
        const QString path = folder.file(QLatin1String(name));
        const Status status = write(path, "new page");
        EXPECT_FALSE(status.ok()) << name;
        EXPECT_TRUE(status.message().contains(path)) << status.message().toStdString();
    }
    // None of the failures leaves a file beside the one already there.
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("file")});
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("page.jpg"))).isDir()) << "a folder in the way stays";
}

TEST_P(AtomicWrite, AFullDiskKeepsTheOldFileWholeAndLeavesNoHalfNewOne)
{
    TempFolder folder;
    folder.write(QStringLiteral("page.jpg"), "old page");
    Status replaced = Status::Ok();
    Status made = Status::Ok();
    {
        FileSizeLimit limit(1000);
        // Each write of 100,000 bytes goes over the limit of 1000, one replacing a file and one
        // making a new one.
        replaced = write(folder.file(QStringLiteral("page.jpg")), QByteArray(100000, 'x'));
        made = write(folder.file(QStringLiteral("new.jpg")), QByteArray(100000, 'x'));
    }
    EXPECT_FALSE(replaced.ok());
    EXPECT_TRUE(replaced.message().contains(folder.file(QStringLiteral("page.jpg"))));
    EXPECT_FALSE(made.ok());
    EXPECT_TRUE(made.message().contains(folder.file(QStringLiteral("new.jpg"))));
    EXPECT_EQ(folder.read(QStringLiteral("page.jpg")), "old page");
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("page.jpg")}) << "no temporary file left";
}

} // namespace
