/*
 * Exercises the picture loading and saving helpers against real files in a temporary folder. Test
 * pictures are built in memory by sample() and encoded with QImageWriter, so a loaded picture can
 * be compared pixel for pixel with the original. Bitmaps written by SavePicture are checked by
 * reading their header bytes directly. JPEG saving is also run with an encoder that always fails,
 * to show the old target file survives.
 */
#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <gtest/gtest.h>

#include "platform/imagefiles.h"
#include "tests/platform/failingjpegencoder.h"
#include "tests/support/tempfolder.h"

namespace {

QImage sample()
{
    // Each pixel has its own colour: red grows by 30 per column and green by 50 per row, reaching
    // at most 6*30=180 and 4*50=200, both inside 0..255.
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 30, y * 50, 200));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    // The buffer writes straight into the returned array, so the encoded bytes end up in it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

int bitsPerPixelOfBitmap(const QByteArray& bytes)
{
    // Reads the little-endian 16-bit bits-per-pixel field, which a BMP file keeps at byte offset
    // 28. That is after the 14-byte file header and the info header's size, width, height and
    // planes fields.
    return static_cast<unsigned char>(bytes.at(28)) | static_cast<unsigned char>(bytes.at(29)) << 8;
}

// An SVG drawing is rendered at the size it is wanted at; pictures with pixels keep theirs.
TEST(LoadPicture, RendersDrawingsAtTheSizeAsked)
{
    TempFolder folder;
    folder.write(QStringLiteral("shape.svg"),
                 "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>");
    folder.write(QStringLiteral("photo.png"), encoded(sample(), "png"));
    QImage picture;
    // Without a requested size, the drawing comes out at the 10 by 10 it declares.
    ASSERT_TRUE(LoadPicture(folder.file(QStringLiteral("shape.svg")), picture));
    EXPECT_EQ(picture.size(), QSize(10, 10));
    ASSERT_TRUE(LoadPicture(folder.file(QStringLiteral("shape.svg")), picture, QSize(80, 40)));
    EXPECT_EQ(picture.size(), QSize(80, 40));
    ASSERT_TRUE(LoadPicture(folder.file(QStringLiteral("photo.png")), picture, QSize(80, 40)));
    EXPECT_EQ(picture.size(), QSize(7, 5));
}

TEST(LoadPicture, RecognisesTheFormatFromTheBytesNotTheName)
{
    TempFolder folder;
    // Each file's extension names the other file's format, so a load that trusted the name would
    // misread it.
    folder.write(QStringLiteral("page.jpg"), encoded(sample(), "bmp"));
    folder.write(QStringLiteral("photo.bmp"), encoded(sample(), "png"));

    for (const char* name : {"page.jpg", "photo.bmp"}) {
        QImage picture;
        const Status status = LoadPicture(folder.file(QLatin1String(name)), picture);
        ASSERT_TRUE(status.ok()) << name << ": " << status.message().toStdString();
        // Converted to RGB32 because the loaded picture may come back in another pixel format with
        // the same colours.
        EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), sample()) << name;
    }
}

TEST(LoadPicture, AnEmptyPathGivesTheEmptyPicture)
{
    QImage picture = sample();
    // A null path is not an error: the call succeeds and clears the picture passed in.
    EXPECT_TRUE(LoadPicture(QString(), picture).ok());
    EXPECT_TRUE(picture.isNull());
}

TEST(LoadPicture, AMissingOrUnreadableFileIsAnErrorNamingTheFile)
{
    TempFolder folder;
    folder.write(QStringLiteral("broken.jpg"), "not a picture at all");
    // A folder named like a picture is a third way to fail, besides a missing file and bytes that
    // are no picture.
    QDir().mkpath(folder.file(QStringLiteral("folder.jpg")));

    for (const char* name : {"missing.jpg", "broken.jpg", "folder.jpg"}) {
        QImage picture = sample();
        const Status status = LoadPicture(folder.file(QLatin1String(name)), picture);
        EXPECT_FALSE(status.ok()) << name;
        EXPECT_TRUE(status.message().contains(folder.file(QLatin1String(name)))) << status.message().toStdString();
        // On each of these failures, the picture passed in comes back null rather than keeping its
        // earlier content.
        EXPECT_TRUE(picture.isNull()) << name;
    }
}

TEST(SavePicture, WritesA24BitBitmapWhateverTheNameAndFormat)
{
    TempFolder folder;
    QImage indexed = sample().convertToFormat(QImage::Format_Indexed8);
    // An opaque, an indexed and an alpha picture all come out as 24-bit bitmaps, even under a .jpg
    // name.
    for (const QImage& image : {sample(), indexed, sample().convertToFormat(QImage::Format_ARGB32)}) {
        const QString path = folder.file(QStringLiteral("page.jpg"));
        ASSERT_TRUE(SavePicture(image, path).ok());
        const QByteArray bytes = folder.read(QStringLiteral("page.jpg"));
        ASSERT_TRUE(bytes.startsWith("BM"));
        EXPECT_EQ(bitsPerPixelOfBitmap(bytes), 24) << image.format();
        QImage back;
        ASSERT_TRUE(LoadPicture(path, back).ok());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(SaveJpeg, WritesAJpegOfThePicture)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("page.jpg"));
    ASSERT_TRUE(SaveJpeg(sample(), path, 80).ok());
    // A JPEG file begins with the start-of-image marker FF D8.
    EXPECT_TRUE(folder.read(QStringLiteral("page.jpg")).startsWith("\xFF\xD8"));
    QImage back;
    ASSERT_TRUE(LoadPicture(path, back).ok());
    EXPECT_EQ(back.size(), sample().size());
}

TEST(SaveJpeg, AnEncoderFailureKeepsTheOldFileAndNamesTheStatus)
{
    TempFolder folder;
    folder.write(QStringLiteral("page.jpg"), "old page");
    const Status status = SaveJpeg(sample(), folder.file(QStringLiteral("page.jpg")), 80, FailingJpegEncoder(7));
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), QStringLiteral("不能保存这个图像：7"));
    // The old bytes remain, so a failed encode leaves the target file as it was. The status
    // carries the program's fixed message followed by the encoder's number 7.
    EXPECT_EQ(folder.read(QStringLiteral("page.jpg")), "old page");
}

} // namespace
