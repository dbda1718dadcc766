#include <gtest/gtest.h>

#include <QtEndian>

#include "colour/bmp24.h"
#include "colour/gradientpalette.h"
#include "tests/support/tempfolder.h"

namespace {

quint32 At32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 At16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Three pixels wide, so each 9-byte row needs 3 bytes of padding.
//   red    green  blue
//   white  black  grey
QImage SmallPicture()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    const QRgb pixels[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                               {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(12, 34, 56)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, pixels[y][x]);
    return picture;
}

TEST(WriteBmp24, WritesTheHeaderAndBottomUpBgrRows)
{
    TempFolder folder;
    const QString path = folder.file("small.bmp");
    ASSERT_TRUE(WriteBmp24(SmallPicture(), path).ok());

    const QByteArray bytes = folder.read("small.bmp");
    ASSERT_EQ(bytes.size(), 54 + 2 * 12);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(At32(bytes, 2), 78u);   // file size
    EXPECT_EQ(At32(bytes, 10), 54u);  // data offset
    EXPECT_EQ(At32(bytes, 14), 40u);  // info header size
    EXPECT_EQ(At32(bytes, 18), 3u);
    EXPECT_EQ(At32(bytes, 22), 2u);
    EXPECT_EQ(At16(bytes, 26), 1u);   // planes
    EXPECT_EQ(At16(bytes, 28), 24u);  // bits per pixel
    EXPECT_EQ(At32(bytes, 30), 0u);   // no compression
    EXPECT_EQ(At32(bytes, 38), 3780u);
    EXPECT_EQ(At32(bytes, 42), 3780u);
    // The bottom row comes first: white, black, grey as blue, green, red.
    EXPECT_EQ(bytes.mid(54, 12), QByteArray("\xFF\xFF\xFF\0\0\0\x38\x22\x0C\0\0\0", 12));

    const QImage read(path);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), SmallPicture());
}

// The picker's picture: 256 pixels make rows without padding, so the file is exactly
// width × height × 3 + 54 bytes.
TEST(WriteBmp24, WritesTheGradientPaletteWithoutPadding)
{
    TempFolder folder;
    const QImage palette = GradientPalettePicture(33023, 1);
    ASSERT_TRUE(WriteBmp24(palette, folder.file("cppal.bmp")).ok());

    const QByteArray bytes = folder.read("cppal.bmp");
    EXPECT_EQ(bytes.size(), 256 * 256 * 3 + 54);
    EXPECT_EQ(At32(bytes, 2), quint32(bytes.size()));
    EXPECT_EQ(QImage(folder.file("cppal.bmp")).convertToFormat(QImage::Format_RGB32), palette);
}

TEST(WriteBmp24, ReportsAFolderThatCannotBeWritten)
{
    TempFolder folder;
    EXPECT_FALSE(WriteBmp24(SmallPicture(), folder.file("missing/small.bmp")).ok());
}

} // namespace
