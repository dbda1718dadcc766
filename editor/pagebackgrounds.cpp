#include "editor/pagebackgrounds.h"

#include <QFile>

#include "bookstore/booksession.h"
#include "bookstore/pagelayers.h"
#include "platform/filecopy.h"
#include "platform/imagefiles.h"
#include "platform/pagewrite.h"
#include "platform/surface.h"
#include "platform/colourvalue.h"

namespace {

// Keeps the first failure and lets the caller go on with the next step.
class FirstFailure {
public:
    void operator<<(const Status& s)
    {
        if (failure_ && !s)
            failure_ = s;
    }
    Status status() const { return failure_; }

private:
    Status failure_ = Status::Ok();
};

QString workFile(const BookSession& book, const char* name)
{
    return book.workDir() + QString::fromUtf8(name);
}

// The page and its pristine copy are a new picture: no words are on them.
void clearLayers(const BookSession& book, int page, FirstFailure& failure)
{
    failure << ClearPageLayer(book, page);
    failure << WritePageLayer(book.pristineLayerPath(page), {});
}

} // namespace

void PaletteFill(Surface& pageCanvas, qint32 colour)
{
    pageCanvas.fillRect(QPointF(0, 0), QPointF(pageCanvas.width(), pageCanvas.height()), ColourValueToQColor(colour));
}

Status FillEveryPage(const BookSession& book, Surface& pageCanvas, qint32 colour)
{
    PaletteFill(pageCanvas, colour);
    FirstFailure failure;
    for (int page = 0; page <= book.lastPage(); ++page)
        failure << WritePageImage(pageCanvas, book.pagePath(page));
    for (int page = 0; page <= book.lastPage(); ++page) {
        failure << CopyFileOver(book.pagePath(page), book.pristinePath(page));
        clearLayers(book, page, failure);
    }
    return failure.status();
}

void StretchPictureToPage(Surface& fitting, const Surface& pageCanvas, const QImage& picture)
{
    fitting.setPersistent(true);
    fitting.drawImage(QRect(0, 0, fitting.width(), pageCanvas.height()), picture);
}

Status WritePicturePages(const BookSession& book, Surface& fitting, int firstPage, int lastPage, bool cover)
{
    FirstFailure failure;
    failure << SavePicture(fitting.image(), workFile(book, "fromPicBox.bmp"));
    for (int page = firstPage; page <= lastPage; ++page)
        failure << WritePageImage(fitting, book.pagePath(page));
    if (cover && firstPage == 0) {
        failure << WritePageImage(fitting, workFile(book, "fengmian.jpg"));
        // Written once more: the page is re-encoded.
        failure << WritePageImage(fitting, book.pagePath(0));
    }
    for (int page = firstPage; page <= lastPage; ++page) {
        failure << CopyFileOver(book.pagePath(page), book.pristinePath(page));
        clearLayers(book, page, failure);
    }
    fitting.setBackgroundPicture(QImage());
    return failure.status();
}

Status ShiftPagesUp(const BookSession& book, int page)
{
    FirstFailure failure;
    for (int i = book.lastPage(); i >= page; --i) {
        if (QFile::exists(book.pagePath(i)))
            failure << CopyFileOver(book.pagePath(i), workFile(book, "guodu.jpg"));
        if (i > 0) {
            failure << CopyFileOver(book.pagePath(i - 1), book.pagePath(i));
            failure << CopyPageLayer(book.layerPath(i - 1), book.layerPath(i));
        }
    }
    return failure.status();
}

Status WriteInsertedPage(const BookSession& book, Surface& fitting, const Surface& pageCanvas,
                         const QImage& picture, int page)
{
    FirstFailure failure;
    QImage under;
    failure << LoadPicture(book.pagePath(page), under);
    StretchPictureToPage(fitting, pageCanvas, under);
    StretchPictureToPage(fitting, pageCanvas, picture);
    failure << SavePicture(fitting.image(), workFile(book, "fromPicBox.bmp"));
    failure << WritePageImage(fitting, book.pagePath(page));
    failure << ClearPageLayer(book, page);
    if (page == 0)
        failure << WritePageImage(fitting, workFile(book, "fengmian.jpg"));
    return failure.status();
}

Status DrawBindingStrip(const BookSession& book, Surface& pageCanvas, BindingSide side, int page)
{
    QImage picture;
    FirstFailure failure;
    failure << LoadPicture(book.pagePath(page), picture);
    pageCanvas.setBackgroundPicture(picture);
    const QColor black = Qt::black;
    const bool left = side == BindingSide::Left;
    const double inner = left ? 24 : 222;
    const double outer = left ? 0 : 265;
    const int tickShift = left ? 0 : 1;
    // Each tick is a box whose corners lie on one row, that is a horizontal line.
    for (int y = 50; y <= 600; y += 50)
        pageCanvas.drawLine(QPointF(outer, y + tickShift), QPointF(inner, y + tickShift), black);
    pageCanvas.drawLine(QPointF(outer, 0), QPointF(outer, 600), black);
    pageCanvas.drawLine(QPointF(inner, 0), QPointF(inner, 600), black);
    pageCanvas.setPenColour(black);
    failure << WritePageImage(pageCanvas, book.pagePath(page));
    return failure.status();
}
