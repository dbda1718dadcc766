/*
 * Builds the books and pictures the reader tests compare against, along with the ReaderTest
 * fixture's setup and teardown. Pages are flat-coloured JPEGs that pageJpeg makes from pageColour.
 * makeTestBook stores them with testMovie() through BookFile, and writeMovieFolder lays them out
 * as loose files. pageAt samples a grabbed view and maps the colour back to a page through
 * pageOfColour. ReaderTest swaps in fresh file dialogs and counts program ends for the life of
 * each test.
 */
#include "tests/reader/readerfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/filedialogs.h"
#include "bookstore/booksession.h"
#include "bookstore/workfolder.h"
#include "platform/programend.h"
#include "reader/moviefolder.h"
#include "reader/pageflipview.h"
#include "reader/readerwindow.h"

namespace {
// Ten colours in turn: pages 3, 13 and 23 look the same, so a spot tells a page only up to its
// last digit.
constexpr int kPagesTold = 10;
}

QColor pageColour(int page)
{
    // The hue is (page % 10) × 360 / 10, worked left to right: page 13 gives 3 × 360 / 10 = 108
    // degrees; saturation and value stay fixed.
    return QColor::fromHsv(page % kPagesTold * 360 / kPagesTold, 200, 235);
}

QByteArray pageJpeg(int page, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(pageColour(page));
    QPainter painter(&image);
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(size.height() / 6);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The number is drawn in the top fifth only, so the rest of the page keeps its flat colour.
    painter.drawText(QRect(0, 0, size.width(), size.height() / 5), Qt::AlignCenter,
                     QStringLiteral("第%1页").arg(page));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save is recorded as a failure, but the empty array is still returned.
    EXPECT_TRUE(image.save(&buffer, "JPEG", 90));
    return bytes;
}

int pageOfColour(const QColor& colour)
{
    // Each channel may be off by 12, which allows for JPEG loss and scaling; the first page within
    // that range wins.
    for (int page = 0; page < kPagesTold; ++page) {
        const QColor c = pageColour(page);
        if (qAbs(c.red() - colour.red()) <= 12 && qAbs(c.green() - colour.green()) <= 12 &&
            qAbs(c.blue() - colour.blue()) <= 12)
            return page;
    }
    return -1;
}

QByteArray testMovie()
{
    // The explicit length 8 is needed because the prefix holds zero bytes, which would end a plain
    // C string early.
    return QByteArray("FWS\x06\x20\x00\x00\x00", 8) + QByteArray("the book's page-flip movie");
}

void makeTestBook(const QString& path, int lastPage)
{
    QDir().mkpath(QFileInfo(path).path());
    std::unique_ptr<BookFile> book;
    // A failed ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_TRUE(BookFile::create(path, DefaultBookPassword(), book).ok());
    ASSERT_TRUE(book->writeEditLock(QStringLiteral("9999")).ok());
    ASSERT_TRUE(book->writeProgram("PROGRAM").ok());
    ASSERT_TRUE(book->writeMovie(testMovie()).ok());
    // lastPage is narrowed to qint16, and the callback fills each page's bytes with pageJpeg.
    const Status saved = book->savePages(qint16(lastPage), [](int page, QByteArray& bytes) {
        bytes = pageJpeg(page);
        return Status::Ok();
    });
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
}

void writeMovieFolder(const QString& folder, int pages)
{
    QDir().mkpath(folder);
    QFile count(PageCountFile(folder));
    ASSERT_TRUE(count.open(QIODevice::WriteOnly));
    // Unlike makeTestBook, pages is a count: pages 0 … pages − 1 are written.
    count.write("\xEF\xBB\xBF" + PageCountText(pages).toUtf8());
    for (int page = 0; page < pages; ++page) {
        QFile file(folder + PageFileName(page));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pageJpeg(page));
    }
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be read gives an empty array, so a comparison fails instead of erroring.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pageAt(PageFlipView& view, QPointF spot)
{
    const QImage shown = view.grab().toImage();
    // The spot is in widget units; multiplying by the device pixel ratio finds the same place in
    // the grabbed image.
    const QPoint pixel = (spot * shown.devicePixelRatio()).toPoint();
    return pageOfColour(shown.pixelColor(pixel));
}

QPointF leftSpot(const PageFlipView& view)
{
    return QPointF(view.width() * 0.25, view.height() * 0.6);
}

QPointF rightSpot(const PageFlipView& view)
{
    return QPointF(view.width() * 0.75, view.height() * 0.6);
}

ReaderTest::ReaderTest()
{
    // Every test starts with default file dialogs, and each program end only adds one to
    // programEnds.
    Dialogs() = FileDialogs();
    SetProgramEndHandler([this] { ++programEnds; });
}

ReaderTest::~ReaderTest()
{
    // Deletes the open reader first, then clears the handler, whose lambda captures this.
    delete reader();
    SetProgramEndHandler({});
}

ReaderWindow* ReaderTest::reader() const
{
    return OpenReader();
}

QString ReaderTest::makeBookIn(const QString& name, int lastPage)
{
    const QString path = temp.file(name + QStringLiteral("/book.gc"));
    makeTestBook(path, lastPage);
    return path;
}
