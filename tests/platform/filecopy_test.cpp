/*
 * Checks two things about CopyFileOver. A successful copy replaces the whole content of a longer
 * target. A failed copy returns an error with a message and leaves the old target as it was.
 */
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/filecopy.h"
#include "tests/support/tempfolder.h"

namespace {

TEST(CopyFileOver, ReplacesTheTargetAndLeavesItWhenTheSourceIsMissing)
{
    TempFolder temp;
    temp.write(QStringLiteral("from"), "new bytes");
    temp.write(QStringLiteral("to"), "old bytes, longer than the new ones");

    EXPECT_TRUE(CopyFileOver(temp.file(QStringLiteral("from")), temp.file(QStringLiteral("to"))).ok());
    EXPECT_EQ(temp.read(QStringLiteral("to")), "new bytes");

    const Status missing = CopyFileOver(temp.file(QStringLiteral("none")), temp.file(QStringLiteral("to")));
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.message().isEmpty());
    EXPECT_EQ(temp.read(QStringLiteral("to")), "new bytes");

    // A target inside a folder that does not exist fails, and that folder is not created along the
    // way.
    EXPECT_FALSE(CopyFileOver(temp.file(QStringLiteral("from")), temp.file(QStringLiteral("gone/to"))).ok());
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("gone"))));
}

} // namespace
