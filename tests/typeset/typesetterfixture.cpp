/*
 * Builds the shared test bed: numberedLines makes texts whose lines widen with their number, the
 * fixture creates a book in a temporary folder with white JPEG pages 0 … 10, and the helpers read
 * pages back as pictures, raw bytes or ink bands. The typesetter gets the book, both canvases and
 * a callback that appends each reported page number to shown. Members are built in declaration
 * order, so book, canvases and shown exist before typesetter takes them.
 */
#include "tests/typeset/typesetterfixture.h"

#include <QDir>
#include <QFile>

#include "bookstore/booksession.h"
#include "platform/imagefiles.h"
#include "platform/pagesize.h"

// Lines are joined with CR LF and none follows the last, so numberedLines(3) is "I", "II" and
// "III" with two line ends between them.
QString numberedLines(int count)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines.append(QString(n, QLatin1Char('I')));
    return lines.join(QStringLiteral("\r\n"));
}

TypesetterTest::TypesetterTest()
    : canvas(QSize(kPageWidth, kPageHeight)),
      fittingCanvas(QSize(265, 347)),
      typesetter(book, canvas, fittingCanvas, [this](int page) { shown.append(page); })
{
    canvas.setPersistent(true);
    canvas.setBackgroundColour(Qt::white);
    // The book file sits in the temporary folder, and its work folder is created before pages are
    // saved there.
    book.setBookPath(temp.file(QStringLiteral("book.gc")));
    QDir().mkpath(book.workDir());
    makePages(10);
    book.setCurrentPage(1);
}

TypesetterTest::~TypesetterTest()
{
    book.forget();
}

void TypesetterTest::makePages(int lastPage)
{
    // Pages 0 … lastPage are all rewritten white, which also restores a page a test deleted;
    // setLastPage then sets the last page printing may reach.
    QImage white(kPageWidth, kPageHeight, QImage::Format_RGB32);
    white.fill(Qt::white);
    for (int n = 0; n <= lastPage; ++n)
        ASSERT_TRUE(SaveJpeg(white, book.pagePath(n), kPageJpegQuality).ok());
    book.setLastPage(qint16(lastPage));
}

QImage TypesetterTest::page(int n) const
{
    QImage picture;
    const Status loaded = LoadPicture(book.pagePath(n), picture);
    EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
    return picture;
}

// Rows are scanned top to bottom and a pixel with gray below 160 counts as ink. A row with ink
// starts a band after a blank row or widens the current one; a blank row ends it. Rows 10 … 12
// with ink at x 5 … 8, 4 … 9 and 6 … 7 make one band {10, 12, 4, 9}.
QList<InkBand> TypesetterTest::bands(int n) const
{
    const QImage picture = page(n);
    QList<InkBand> found;
    bool inBand = false;
    for (int y = 0; y < picture.height(); ++y) {
        int left = -1;
        int right = -1;
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) < 160) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        if (left < 0) {
            inBand = false;
            continue;
        }
        if (!inBand)
            found.append(InkBand{y, y, left, right});
        InkBand& band = found.last();
        band.bottom = y;
        band.left = qMin(band.left, left);
        band.right = qMax(band.right, right);
        inBand = true;
    }
    return found;
}

QByteArray TypesetterTest::pageBytes(int n) const
{
    QFile file(book.pagePath(n));
    // A missing or unreadable file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
