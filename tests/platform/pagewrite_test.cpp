/*
 * Tests WritePageImage on a surface set up the way the editor builds one: a background picture,
 * persistent drawing and text, then a screen-only line. Only the persistent image may reach the
 * file. After writing, that image becomes the surface's background picture with nothing left over
 * it. Failure paths use an encoder that always fails, where the page is kept as an exact bitmap,
 * and a path inside a missing folder.
 */
#include <gtest/gtest.h>

#include "platform/colourvalue.h"
#include "platform/imagefiles.h"
#include "platform/pagewrite.h"
#include "platform/surface.h"
#include "tests/platform/failingjpegencoder.h"
#include "tests/support/tempfolder.h"

namespace {

// The mean of the channel differences, and the largest one.
struct Difference {
    double mean = 0;
    int largest = 0;
};

// The loops run over a's size, so b must be at least as large. Worked example: a 2 by 2 image with
// a single channel off by 6 gives a mean of 6 / (2*2*3) = 0.5 and a largest difference of 6.
Difference differenceBetween(const QImage& a, const QImage& b)
{
    Difference d;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int diff : {qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))}) {
                sum += diff;
                d.largest = qMax(d.largest, diff);
            }
        }
    d.mean = double(sum) / (a.width() * a.height() * 3);
    return d;
}

class PageWriteTest : public ::testing::Test {
protected:
    // A page surface as the editor composes one: a loaded page, then drawing over it,
    // and something on screen only that is not part of the page.
    PageWriteTest() : surface(QSize(265, 347))
    {
        QImage background(265, 347, QImage::Format_RGB32);
        background.fill(QColor(250, 240, 220));
        surface.setBackgroundPicture(background);
        surface.setPersistent(true);
        surface.fillRect(QPointF(40, 60), QPointF(200, 160), Qt::red);
        surface.drawCircle(QPointF(2000, 3500) / 15, 60, Qt::blue);
        surface.setFontFamily(QStringLiteral("WenQuanYi Zen Hei"));
        surface.setFontPointSize(14);
        surface.setPenColour(Qt::black);
        surface.setTextPosition(QPointF(300, 4300) / 15);
        surface.drawText(QStringLiteral("一页书"));
        // Copied before the screen-only line below is drawn, so this is exactly what the written
        // file should hold.
        composed = surface.image().copy();
        surface.setPersistent(false);
        surface.drawLine(QPointF(0, 0), QPointF(260, 340), Qt::green);
    }

    TempFolder folder;
    Surface surface;
    QImage composed;
    QString path() const { return folder.file(QStringLiteral("ye3.jpg")); }
};

TEST_F(PageWriteTest, WritesAJpegOfThePersistentImage)
{
    const Status status = WritePageImage(surface, path());
    ASSERT_TRUE(status.ok()) << status.message().toStdString();

    EXPECT_TRUE(folder.read(QStringLiteral("ye3.jpg")).startsWith("\xFF\xD8\xFF"));
    QImage page;
    ASSERT_TRUE(LoadPicture(path(), page).ok());
    ASSERT_EQ(page.size(), composed.size());
    // JPEG is lossy, so the page is compared with a small mean tolerance rather than exactly.
    EXPECT_LT(differenceBetween(page, composed).mean, 3.0);
    // The second patch lies on the green line that was drawn on screen only. A small largest
    // difference there shows that line was left out of the file.
    for (const QRect patch : {QRect(60, 80, 60, 40), QRect(8, 11, 5, 5)})
        EXPECT_LT(differenceBetween(page.copy(patch), composed.copy(patch)).largest, 12)
            << "inside the red box; on the green line that was on screen only";
}

TEST_F(PageWriteTest, TheComposedPageBecomesThePictureWithNothingOverIt)
{
    ASSERT_TRUE(WritePageImage(surface, path()).ok());
    // All three images equal the composed page, so the screen-only line is gone from the display
    // too.
    EXPECT_EQ(surface.backgroundPicture(), composed);
    EXPECT_EQ(surface.image(), composed);
    EXPECT_EQ(surface.shownImage(), composed);
}

TEST_F(PageWriteTest, WritingTwiceGivesTheSamePage)
{
    ASSERT_TRUE(WritePageImage(surface, path()).ok());
    const QByteArray first = folder.read(QStringLiteral("ye3.jpg"));
    ASSERT_TRUE(WritePageImage(surface, path()).ok());
    // Identical bytes show that the second write starts from the same composed page as the first.
    EXPECT_EQ(folder.read(QStringLiteral("ye3.jpg")), first);
    EXPECT_EQ(surface.backgroundPicture(), composed);
}

TEST_F(PageWriteTest, AFailingEncoderLeavesTheExactPageAsABitmap)
{
    folder.write(QStringLiteral("ye3.jpg"), "the old page");
    const Status status = WritePageImage(surface, path(), FailingJpegEncoder(7));

    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), QStringLiteral("不能保存这个图像：7"));
    // "BM" is the bitmap signature. With the encoder failing, the exact page still replaces the
    // old bytes under the same name, and the status reports the failure.
    EXPECT_TRUE(folder.read(QStringLiteral("ye3.jpg")).startsWith("BM"));
    QImage page;
    ASSERT_TRUE(LoadPicture(path(), page).ok());
    EXPECT_EQ(page.convertToFormat(QImage::Format_RGB32), composed);
    EXPECT_EQ(surface.backgroundPicture(), composed);
}

TEST_F(PageWriteTest, AnUnwritableFolderIsAWriteError)
{
    const QString inMissingFolder = folder.file(QStringLiteral("gone/ye3.jpg"));
    const FailingJpegEncoder failing(7);
    // Both the working and the failing encoder must name the missing folder's full path in their
    // message.
    for (const JpegEncoder* encoder : {&defaultJpegEncoder(), static_cast<const JpegEncoder*>(&failing)}) {
        const Status status = WritePageImage(surface, inMissingFolder, *encoder);
        EXPECT_FALSE(status.ok());
        EXPECT_TRUE(status.message().contains(inMissingFolder)) << status.message().toStdString();
    }
}

} // namespace
