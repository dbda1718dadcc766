/*
 * Builds JPEG page fixtures for old books. Two pictures are made once: a plain small one and a
 * large noisy one. Each page takes one of them plus its number as text, so no two pages are equal.
 * jetBookOf puts those pages into a JetBookContent with a fixed edit lock, program and movie.
 */
#include "tests/bookstore/jetpages.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

namespace {

QByteArray jpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

QByteArray smallPicture()
{
    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(QColor(200, 230, 210));
    return jpeg(image, 80);
}

QByteArray largePicture()
{
    QImage image(300, 300, QImage::Format_RGB32);
    // The fixed seed gives the same noise, and so the same bytes, every run.
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, noise.generate() | 0xff000000u);
    }
    // Noise at quality 100 compresses poorly, so this picture is large.
    return jpeg(image, 100);
}

} // namespace

QList<QByteArray> jetPictures(int count)
{
    // Built once per process and shared by every call.
    static const QByteArray small = smallPicture();
    static const QByteArray large = largePicture();
    QList<QByteArray> pages;
    for (int page = 0; page < count; ++page)
        pages.append((page % 5 == 4 ? large : small) + "page " + QByteArray::number(page));
    return pages;
}

JetBookContent jetBookOf(int count)
{
    JetBookContent content;
    content.pages = jetPictures(count);
    content.editLock = QStringLiteral("9999");
    content.program = "old reader program";
    // The movie is 10009 bytes: 10000 of 'm' and "movie end".
    content.movie = QByteArray(10000, 'm') + "movie end";
    return content;
}
