/*
 * Checks that a page count is read from and written to the movie folder's text as "hao=" and a
 * number, and the paths of that text file and of the movie.
 */
#include <gtest/gtest.h>

#include "reader/moviefolder.h"

namespace {

// Only digits up to 32768 after "hao=" count, with or without the three leading bytes and a
// trailing line break; anything else reads as -1.
TEST(MovieFolder, PageCountIsReadAsTheMovieWroteIt)
{
    const struct {
        QByteArray bytes;
        int pages;
    } cases[] = {
        {"\xEF\xBB\xBFhao=6", 6},
        {"hao=6", 6},
        {"\xEF\xBB\xBFhao=12\r\n", 12},
        {"hao=32768", 32768},
        {"hao=32769", -1},
        {"hao=-1", -1},
        {"hao=", -1},
        {"hao=6x", -1},
        {"page=6", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageCountFrom(c.bytes), c.pages) << c.bytes.toStdString();
    EXPECT_EQ(PageCountText(6), QStringLiteral("hao=6"));
    // Both names are appended to the folder path as given, trailing slash included.
    EXPECT_EQ(PageCountFile(QStringLiteral("/b/dzs/")), QStringLiteral("/b/dzs/test.txt"));
    EXPECT_EQ(MovieFile(QStringLiteral("/b/dzs/")), QStringLiteral("/b/dzs/dedarudor.swf"));
}

} // namespace
