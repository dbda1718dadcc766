/*
 * Paints page pictures and writes them to a PageStore: a plain colour on every page, a picture
 * stretched over a range of pages, a picture laid over one page, or a binding strip. Each writer
 * carries on through all its steps after a failure, collects their Statuses in FirstFailure and
 * returns the first failure, or Ok. Pages are written before their pristine copies are made.
 */
#include "editor/pagebackgrounds.h"

#include "bookstore/pagestore.h"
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
        // Only the first failure is kept: once failure_ holds one, its test is false and later
        // failures are dropped.
        if (failure_ && !s)
            failure_ = s;
    }
    Status status() const { return failure_; }

private:
    Status failure_ = Status::Ok();
};

// A scratch file of the work folder, beside the pages.
QString workFile(const PageStore& pages, const char* name)
{
    // The name is appended to the folder with no separator inserted.
    return pages.folder() + QString::fromUtf8(name);
}

} // namespace

void PaletteFill(Surface& pageCanvas, qint32 colour)
{
    pageCanvas.fillRect(QPointF(0, 0), QPointF(pageCanvas.width(), pageCanvas.height()), ColourValueToQColor(colour));
}

Status FillEveryPage(PageStore& pages, int lastPage, Surface& pageCanvas, qint32 colour)
{
    PaletteFill(pageCanvas, colour);
    FirstFailure failure;
    // The same filled canvas becomes every page from 0 to lastPage; a negative lastPage writes
    // nothing and returns Ok.
    for (int page = 0; page <= lastPage; ++page)
        failure << pages.writePage(pageCanvas, page);
    // Pristine copies are made only after all the pages are written.
    for (int page = 0; page <= lastPage; ++page)
        failure << pages.makePristine(page);
    return failure.status();
}

void StretchPictureToPage(Surface& fitting, const Surface& pageCanvas, const QImage& picture)
{
    fitting.setPersistent(true);
    // Width comes from fitting and height from pageCanvas; persistent drawing keeps the picture in
    // fitting's image for the writes that follow.
    fitting.drawImage(QRect(0, 0, fitting.width(), pageCanvas.height()), picture);
}

Status WritePicturePages(PageStore& pages, Surface& fitting, int firstPage, int lastPage, bool cover)
{
    FirstFailure failure;
    failure << SavePicture(fitting.image(), workFile(pages, "fromPicBox.bmp"));
    for (int page = firstPage; page <= lastPage; ++page)
        failure << pages.writePage(fitting, page);
    // The cover file is made only when the range starts at page 0.
    if (cover && firstPage == 0) {
        failure << WritePageImage(fitting, workFile(pages, "fengmian.jpg"));
        // Written once more: the page is re-encoded.
        failure << pages.writePage(fitting, 0);
    }
    for (int page = firstPage; page <= lastPage; ++page)
        failure << pages.makePristine(page);
    // Cleared even after a failure, so the next use of fitting starts without this picture.
    fitting.setBackgroundPicture(QImage());
    return failure.status();
}

Status WriteInsertedPage(PageStore& pages, Surface& fitting, const Surface& pageCanvas,
                         const QImage& picture, int page)
{
    FirstFailure failure;
    QImage under;
    // If the read fails, under stays a null image, and the new picture is still drawn and written.
    failure << pages.readPicture(page, under);
    StretchPictureToPage(fitting, pageCanvas, under);
    // Drawn second into the same rectangle, the new picture lies over the page's old one.
    StretchPictureToPage(fitting, pageCanvas, picture);
    failure << SavePicture(fitting.image(), workFile(pages, "fromPicBox.bmp"));
    failure << pages.writePage(fitting, page);
    failure << pages.clearWords(page);
    // The cover file follows every change to page 0.
    if (page == 0)
        failure << WritePageImage(fitting, workFile(pages, "fengmian.jpg"));
    return failure.status();
}

Status DrawBindingStrip(PageStore& pages, Surface& pageCanvas, BindingSide side, int page)
{
    QImage picture;
    FirstFailure failure;
    failure << pages.readPicture(page, picture);
    pageCanvas.setBackgroundPicture(picture);
    const QColor black = Qt::black;
    const bool left = side == BindingSide::Left;
    // Left strips run from x 0 to 24 and right ones from 222 to 265, each with twelve ticks at y
    // 50 … 600; the right ticks sit one row lower, at 51 … 601.
    const double inner = left ? 24 : 222;
    const double outer = left ? 0 : 265;
    const int tickShift = left ? 0 : 1;
    // Each tick is a box whose corners lie on one row, that is a horizontal line.
    for (int y = 50; y <= 600; y += 50)
        pageCanvas.drawLine(QPointF(outer, y + tickShift), QPointF(inner, y + tickShift), black);
    pageCanvas.drawLine(QPointF(outer, 0), QPointF(outer, 600), black);
    pageCanvas.drawLine(QPointF(inner, 0), QPointF(inner, 600), black);
    pageCanvas.setPenColour(black);
    failure << pages.writePage(pageCanvas, page);
    return failure.status();
}
