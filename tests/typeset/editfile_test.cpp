/*
 * Checks that WriteEditFile trims the text's outer spaces, keeps the inner indent, adds one CR LF,
 * and fails in a missing folder.
 */
#include <gtest/gtest.h>

#include "bookstore/codepage.h"
#include "bookstore/textfiles.h"
#include "tests/support/tempfolder.h"
#include "typeset/editfile.h"

namespace {

TEST(WriteEditFile, WritesTheTextWithoutOuterSpacesAndOneLineEnd)
{
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("story.bj"));
    ASSERT_TRUE(WriteEditFile(path, QStringLiteral("  甲乙丙\r\n    丁戊己  ")).ok());
    // The bytes on disk are the encoded text, and FileContent reads them back unchanged.
    EXPECT_EQ(temp.read(QStringLiteral("story.bj")), EncodeText(QStringLiteral("甲乙丙\r\n    丁戊己\r\n")));
    EXPECT_EQ(FileContent(path), QStringLiteral("甲乙丙\r\n    丁戊己\r\n"));
}

TEST(WriteEditFile, AFolderThatIsNotThereIsToldAndNothingIsWritten)
{
    TempFolder temp;
    EXPECT_FALSE(WriteEditFile(temp.file(QStringLiteral("no/such/folder/a.bj")), QStringLiteral("甲")).ok());
}

} // namespace
