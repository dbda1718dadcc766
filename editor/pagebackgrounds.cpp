#include "editor/pagebackgrounds.h"

#include <QFile>

#include "bookstore/booksession.h"
#include "platform/filecopy.h"
#include "platform/imagefiles.h"
#include "platform/pagewrite.h"
#include "platform/surface.h"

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

QString workFile(const char* name)
{
    return Book().workDir() + QString::fromUtf8(name);
}

} // namespace

void PaletteFill(Surface& pageCanvas, qint32 colour)
{
    pageCanvas.Line(0, 0, pageCanvas.ScaleWidth(), pageCanvas.ScaleHeight(), colour,
                    Surface::LineKind::FilledBox);
}

Status FillEveryPage(Surface& pageCanvas, qint32 colour)
{
    const BookSession& book = Book();
    PaletteFill(pageCanvas, colour);
    FirstFailure failure;
    for (int page = 0; page <= book.lastPage(); ++page)
        failure << WritePageImage(pageCanvas, book.pagePath(page));
    for (int page = 0; page <= book.lastPage(); ++page)
        failure << CopyFileOver(book.pagePath(page), book.pristinePath(page));
    return failure.status();
}

void StretchPictureToPage(Surface& picture6, const Surface& pageCanvas, const QImage& picture)
{
    picture6.setAutoRedraw(true);
    // The canvas's height in pixels, as Picture6 counts it.
    const double height = picture6.pixelToScale(QPointF(0, pageCanvas.size().height())).y();
    picture6.PaintPicture(picture, 0, 0, picture6.ScaleWidth(), height);
}

Status WritePicturePages(Surface& picture6, int firstPage, int lastPage, bool cover)
{
    const BookSession& book = Book();
    FirstFailure failure;
    failure << SavePicture(picture6.Image(), workFile("fromPicBox.bmp"));
    for (int page = firstPage; page <= lastPage; ++page)
        failure << WritePageImage(picture6, book.pagePath(page));
    if (cover && firstPage == 0) {
        failure << WritePageImage(picture6, workFile("fengmian.jpg"));
        // Written once more, as the command always did: the page is re-encoded.
        failure << WritePageImage(picture6, book.pagePath(0));
    }
    for (int page = firstPage; page <= lastPage; ++page)
        failure << CopyFileOver(book.pagePath(page), book.pristinePath(page));
    picture6.setPicture(QImage());
    return failure.status();
}

Status ShiftPagesUp(int page)
{
    const BookSession& book = Book();
    FirstFailure failure;
    for (int i = book.lastPage(); i >= page; --i) {
        if (QFile::exists(book.pagePath(i)))
            failure << CopyFileOver(book.pagePath(i), workFile("guodu.jpg"));
        if (i > 0)
            failure << CopyFileOver(book.pagePath(i - 1), book.pagePath(i));
    }
    return failure.status();
}

Status WriteInsertedPage(Surface& picture6, const Surface& pageCanvas, const QImage& picture, int page)
{
    const BookSession& book = Book();
    FirstFailure failure;
    QImage under;
    failure << LoadPicture(book.pagePath(page), under);
    StretchPictureToPage(picture6, pageCanvas, under);
    StretchPictureToPage(picture6, pageCanvas, picture);
    failure << SavePicture(picture6.Image(), workFile("fromPicBox.bmp"));
    failure << WritePageImage(picture6, book.pagePath(page));
    if (page == 0)
        failure << WritePageImage(picture6, workFile("fengmian.jpg"));
    return failure.status();
}

Status DrawBindingStrip(Surface& pageCanvas, BindingSide side, int page)
{
    QImage picture;
    FirstFailure failure;
    failure << LoadPicture(Book().pagePath(page), picture);
    pageCanvas.setPicture(picture);
    constexpr qint32 black = 0;
    const bool left = side == BindingSide::Left;
    const double inner = left ? 24 : 222;
    const double outer = left ? 0 : 265;
    const int tickShift = left ? 0 : 1;
    // Each tick is a box whose corners lie on one row, that is a horizontal line.
    for (int y = 50; y <= 600; y += 50)
        pageCanvas.Line(outer, y + tickShift, inner, y + tickShift, black);
    pageCanvas.Line(outer, 0, outer, 600, black);
    pageCanvas.Line(inner, 0, inner, 600, black);
    pageCanvas.setForeColor(black);
    failure << WritePageImage(pageCanvas, Book().pagePath(page));
    return failure.status();
}
