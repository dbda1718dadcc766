#include <csignal>
#include <sys/resource.h>

#include <QDir>
#include <gtest/gtest.h>

#include "platform/atomicfile.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempfolder.h"

namespace {

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(WriteFileAtomically, ReplacesTheFile)
{
    TempFolder folder;
    folder.write(QStringLiteral("page.jpg"), "old page");
    ASSERT_TRUE(WriteFileAtomically(folder.file(QStringLiteral("page.jpg")), "new page").ok());
    EXPECT_EQ(folder.read(QStringLiteral("page.jpg")), "new page");
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("page.jpg")});
}

TEST(WriteFileAtomically, AFolderThatCannotBeWrittenIsAnErrorNamingTheFile)
{
    TempFolder folder;
    folder.write(QStringLiteral("file"), "a file, not a folder");
    for (const char* name : {"missing/page.jpg", "file/page.jpg"}) {
        const QString path = folder.file(QLatin1String(name));
        const Status status = WriteFileAtomically(path, "new page");
        EXPECT_FALSE(status.ok()) << name;
        EXPECT_TRUE(status.message().contains(path)) << status.message().toStdString();
    }
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("file")});
}

TEST(WriteFileAtomically, AFullDiskKeepsTheOldFileWhole)
{
    TempFolder folder;
    folder.write(QStringLiteral("page.jpg"), "old page");
    Status status = Status::Ok();
    {
        FileSizeLimit limit(1000);
        status = WriteFileAtomically(folder.file(QStringLiteral("page.jpg")), QByteArray(100000, 'x'));
    }
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.message().contains(folder.file(QStringLiteral("page.jpg"))));
    EXPECT_EQ(folder.read(QStringLiteral("page.jpg")), "old page");
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("page.jpg")}) << "no temporary file left";
}

} // namespace
