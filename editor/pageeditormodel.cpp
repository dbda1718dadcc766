#include "editor/pageeditormodel.h"

#include <QCoreApplication>
#include <algorithm>

#include "bookstore/bookmemory.h"
#include "bookstore/booksession.h"
#include "bookstore/leftpages.h"
#include "bookstore/publishing.h"
#include "colour/colourchoice.h"
#include "editions/webassets.h"
#include "editions/epubedition.h"
#include "editions/pdfedition.h"
#include "editions/webedition.h"
#include "platform/pagecanvases.h"
#include "platform/surface.h"

namespace {

constexpr qint16 kMostPages = 32767; // the highest last page a book file counts

} // namespace

PageEditorModel::PageEditorModel(BookSession& book, ColourChoice& colours, PageCanvases& canvases)
    : book_(book), colours_(colours), canvases_(canvases), history_(book)
{
}

int PageEditorModel::currentPage() const
{
    return book_.currentPage();
}

qint16 PageEditorModel::lastPage() const
{
    return book_.lastPage();
}

void PageEditorModel::goTo(int page)
{
    book_.setCurrentPage(page);
    shownPageNumber_ = page;
}

void PageEditorModel::showPreviousPage()
{
    goTo(std::max(book_.currentPage() - 1, 0));
}

std::optional<int> PageEditorModel::nextPage()
{
    const int next = std::min(book_.currentPage() + 1, int(book_.lastPage()));
    if (next == 0) {
        book_.setCurrentPage(0);
        return {};
    }
    return next;
}

std::optional<int> PageEditorModel::turnToNextPage(QImage& picture)
{
    const std::optional<int> next = nextPage();
    if (!next)
        return {};
    picture = book_.pages().picture(*next);
    // A page that cannot be shown leaves the page as it is.
    if (picture.isNull())
        return {};
    book_.setCurrentPage(*next);
    return next;
}

bool PageEditorModel::choosePage(int chosen)
{
    if (!pageListReady_)
        return false;
    book_.setCurrentPage(std::min(chosen, int(book_.lastPage())));
    shownPageNumber_ = chosen;
    return true;
}

// A whole number from 0 to 32767 and nothing else.
std::optional<qint16> PageEditorModel::lastPageNamedBy(const QString& count)
{
    bool ok = false;
    const int last = count.trimmed().toInt(&ok);
    if (!ok || last < 0 || last > kMostPages)
        return {};
    return qint16(last);
}

PageEditorModel::PageCountOutcome PageEditorModel::setPageCount(const QString& count)
{
    const std::optional<qint16> last = lastPageNamedBy(count);
    if (!last)
        return {false, Status::Error(QCoreApplication::translate("PageEditor", "页数“%1”不对：请填写 0 到 32767 之间的整数。").arg(count))};
    // Every page is rewritten or dropped from the count: none may still be coming.
    book_.pages().ensureAllPages();
    book_.setLastPage(*last);
    recordPageCount();
    // A page that fails does not stop the others; the first failure is what the user hears.
    const Status filled = FillEveryPage(book_.pages(), book_.lastPage(), canvases_.page(), colours_.paletteColour());
    book_.setCurrentPage(0);
    return {true, filled};
}

Status PageEditorModel::insertPage()
{
    // One more page would not fit the page count; refusing keeps every page.
    if (book_.lastPage() == kMostPages)
        return Status::Error(QCoreApplication::translate("PageEditor", "书本已经有 32768 页，不能再插入页。"));
    // The pages move up: none may still be coming.
    book_.pages().ensureAllPages();
    book_.setLastPage(book_.lastPage() + 1);
    recordPageCount();
    book_.pages().insertPage(book_.currentPage(), book_.lastPage());
    return Status::Ok();
}

Status PageEditorModel::writeInsertedPage(const QImage& picture)
{
    return WriteInsertedPage(book_.pages(), canvases_.fitting(), canvases_.page(), picture, book_.currentPage());
}

bool PageEditorModel::restoreCurrentPage()
{
    return book_.pages().restorePage(book_.currentPage()).ok();
}

Status PageEditorModel::fillCurrentPage()
{
    Surface& canvas = canvases_.page();
    PaletteFill(canvas, colours_.paletteColour());
    return book_.pages().replacePage(canvas, book_.currentPage());
}

Status PageEditorModel::fillEveryPage()
{
    return FillEveryPage(book_.pages(), book_.lastPage(), canvases_.page(), colours_.paletteColour());
}

Status PageEditorModel::picturePages(const QImage& picture, int firstPage, int lastPage, bool cover)
{
    StretchPictureToPage(canvases_.fitting(), canvases_.page(), picture);
    return WritePicturePages(book_.pages(), canvases_.fitting(), firstPage, lastPage, cover);
}

Status PageEditorModel::drawBindingStrip(BindingSide side)
{
    return DrawBindingStrip(book_.pages(), canvases_.page(), side, book_.currentPage());
}

BookSession::EditorPages PageEditorModel::openPages()
{
    const BookSession::EditorPages pages = book_.extractPagesForEditor();
    pagesReady(pages.asStored);
    return pages;
}

Status PageEditorModel::keepDrawing(Surface& view)
{
    view.setPersistent(true);
    // With nothing drawn since the page was shown, its file already holds the view: writing
    // it again would only re-encode the JPEG and lose a little more each time.
    if (view.image() == view.backgroundPicture())
        return Status::Ok();
    // The view keeps the drawing as drawn; the file holds it as the JPEG the book will.
    const Status written = book_.pages().writePage(view, book_.currentPage());
    recordEdit();
    return written;
}

void PageEditorModel::pagesReady(bool saved)
{
    history_.start(saved);
    recordPageCount();
}

void PageEditorModel::recordEdit()
{
    history_.record();
}

void PageEditorModel::recordWholeFolder()
{
    history_.record(EditHistory::Look::WholeFolder);
    // Work that stays for recovery stays with every page of the book beside it.
    if (history_.unsavedChanges())
        book_.pages().ensureAllPages();
}

Status PageEditorModel::undo(int& page)
{
    history_.record(); // a change not yet taken is the step undone
    // The step first: it sets page, which the move then goes to.
    const Status undone = history_.undo(page);
    return moved(undone, page);
}

Status PageEditorModel::redo(int& page)
{
    const Status redone = history_.redo(page);
    return moved(redone, page);
}

Status PageEditorModel::moved(const Status& status, int page)
{
    recordPageCount();
    goTo(page);
    return status;
}

void PageEditorModel::recordPageCount()
{
    RecordEditedPages(book_.workDir(), book_.bookPath(), book_.lastPage());
}

Status PageEditorModel::save()
{
    // What goes into the book file must be what the folder holds, whoever changed it.
    history_.record(EditHistory::Look::WholeFolder);
    if (!history_.unsavedChanges())
        return Status::Ok();
    // Few changed pages are rewritten in their rows; when many changed, or what the book holds
    // is not known (recovered pages), a whole new book costs no more and leaves no free space.
    const std::optional<QList<int>> changed = history_.changedSinceSave();
    const Status saved = changed && changed->size() * 2 <= book_.lastPage() + 1 ? book_.saveChangedPages(*changed)
                                                                             : book_.save();
    if (saved)
        history_.markSaved();
    return saved;
}

QString PageEditorModel::editLockCode() const
{
    if (!editingAllowed_)
        return QString();
    return *editingAllowed_ ? kEditingAllowed : kEditingForbidden;
}

Status PageEditorModel::publishedName(const QString& typed, QString& name)
{
    return PublishedName(typed, name);
}

Status PageEditorModel::publish(const QString& folder, const QString& name)
{
    return PublishBook(*book_.file(), book_.bookPath(), folder, name, editLockCode());
}

Status PageEditorModel::publishWebEdition(const QString& target, const QString& name, bool replace,
                                          ExtractReport& report)
{
    // A book read from the right in the reader is published to be read the same way.
    const bool rightToLeft = BookMemory(book_.bookPath()).rightToLeft();
    return ExportWebEdition(*book_.file(), book_.lastPage(), target, replace, {name, rightToLeft},
                            WebAssetsFolder(), report);
}

Status PageEditorModel::exportPdf(const QString& target, const QString& name, ExtractReport& report)
{
    const bool rightToLeft = BookMemory(book_.bookPath()).rightToLeft();
    return ExportPdfEdition(*book_.file(), book_.lastPage(), target, {.title = name, .rightToLeft = rightToLeft}, report);
}

Status PageEditorModel::exportEpub(const QString& target, const QString& name, ExtractReport& report)
{
    const bool rightToLeft = BookMemory(book_.bookPath()).rightToLeft();
    return ExportEpubEdition(*book_.file(), book_.lastPage(), target, {.title = name, .rightToLeft = rightToLeft},
                             report);
}
