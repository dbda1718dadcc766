/*
 * Checks the default JPEG encoder in two cases. A noise picture, whose pseudo-random pixels
 * compress poorly, makes quality show clearly in the output size. An empty image must fail.
 */
#include <gtest/gtest.h>

#include "platform/jpegencoder.h"

namespace {

QImage noise()
{
    QImage image(64, 64, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A linear congruential step. The top 24 bits of the seed become the RGB value, and
            // alpha is forced opaque.
            seed = seed * 1103515245 + 12345;
            image.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    return image;
}

TEST(QtJpegEncoder, EncodesAtTheGivenQuality)
{
    QByteArray low;
    QByteArray high;
    int status = 0;
    ASSERT_TRUE(defaultJpegEncoder().encode(noise(), 10, low, status));
    ASSERT_TRUE(defaultJpegEncoder().encode(noise(), 95, high, status));
    EXPECT_TRUE(low.startsWith("\xFF\xD8\xFF"));
    EXPECT_LT(low.size() * 2, high.size());
    EXPECT_EQ(QImage::fromData(high).size(), QSize(64, 64));
}

TEST(QtJpegEncoder, AnEmptyImageFailsWithAStatusNumber)
{
    QByteArray out = "stale";
    int status = 0;
    EXPECT_FALSE(defaultJpegEncoder().encode(QImage(), 80, out, status));
    EXPECT_NE(status, 0);
    // The stale output bytes are cleared on failure.
    EXPECT_TRUE(out.isEmpty());
}

} // namespace
