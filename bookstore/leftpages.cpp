/*
 * Finds the page files that an editor left in a book's work folder, judges whether they differ
 * from the book, and readies them for recovery. RecordEditedPages writes a small record of the
 * last page and the book's file name. FindLeftPages reads that record, or counts page files when
 * the record is unusable. LeftPagesDiffer compares the folder with the book, and PrepareLeftPages
 * gives every page both a page file and a pristine copy. When the pages-still-to-come marker
 * exists, a page that has neither file is taken from the book's own row.
 */
#include "bookstore/leftpages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolder.h"
#include "bookstore/workfolderowner.h"
#include "platform/atomicfile.h"
#include "platform/imagefiles.h"
#include "platform/filecopy.h"
#include "platform/plainfile.h"

namespace {

QString recordFile(const QString& workDir)
{
    return workDir + QStringLiteral(".book");
}

// The last page of the unbroken run of page files from page 0; -1 when there is no page 0.
int lastContiguousPage(const QString& workDir)
{
    // Example: files for pages 0, 1, 2 and 4 stop the loop at 3, so it returns 2.
    int page = 0;
    while (QFileInfo::exists(workDir + PageFileName(page)))
        ++page;
    return page - 1;
}

// Any read that is not Done gives nullopt, so a missing file never compares equal to a page's
// bytes.
std::optional<QByteArray> fileBytes(const QString& path)
{
    QByteArray bytes;
    if (ReadPlainFile(path, bytes) != PlainFileRead::Done)
        return std::nullopt;
    return bytes;
}

// The page files and pristine copies of left that are neither pictures nor the book's own page.
QStringList strangePages(const LeftPages& left, const BookFile& book)
{
    BookFile::PageRows rows;
    // When the rows cannot be read, every non-picture file counts as strange.
    if (!book.readPageRows(rows))
        rows.clear();
    QStringList found;
    for (int page = 0; page <= left.lastPage; ++page) {
        for (const QString& name : {PageFileName(page), PristineFileName(page)}) {
            const std::optional<QByteArray> bytes = fileBytes(left.workDir + name);
            // A missing or empty file is made again from the other one, or blank.
            if (!bytes || bytes->isEmpty() || IsPicture(*bytes))
                continue;
            QByteArray stored;
            // A file that is no picture passes only when it equals the book's stored bytes for
            // that page.
            if (page >= rows.size() || !book.readPage(rows, page, stored) || stored != *bytes)
                found << name;
        }
    }
    return found;
}

// Whether the book's pages were still being written into the folder when its editor ended.
bool pagesWereComing(const LeftPages& left)
{
    return QFileInfo::exists(PagesStillToComeFile(left.workDir));
}

// In such a folder, a page with neither its file nor its pristine copy was never written there:
// it is the book's own.
bool neverWritten(const LeftPages& left, int page)
{
    return !QFileInfo::exists(left.workDir + PageFileName(page)) &&
           !QFileInfo::exists(left.workDir + PristineFileName(page));
}

} // namespace

QString PagesStillToComeFile(const QString& workDir)
{
    return workDir + QStringLiteral(".unwritten");
}

Status RecordEditedPages(const QString& workDir, const QString& bookPath, qint16 lastPage)
{
    // Example: last page 12 of a book named a.fvb gives "12\na.fvb\n".
    const QByteArray record = QByteArray::number(lastPage) + '\n' + QFileInfo(bookPath).fileName().toUtf8() + '\n';
    return WriteFileAtomically(recordFile(workDir), record);
}

bool LeftPages::belongTo(const QString& bookPath) const
{
    // An empty name, from a missing or unusable record, matches any book.
    return bookName.isEmpty() || bookName == QFileInfo(bookPath).fileName();
}

std::optional<LeftPages> FindLeftPages(const QString& bookPath)
{
    const QString workDir = WorkDirOf(QFileInfo(bookPath).absolutePath());
    const QString folder = QDir::cleanPath(workDir);
    // The cleaned path lets the folder checks look at the folder itself.
    if (!QFileInfo(folder).isDir() || !IsOwnFileOrFolder(folder))
        return std::nullopt;
    const std::optional<WorkFolderOwner> owner = ReadWorkFolderOwner(workDir);
    // A running editor, or an owner that may hold no unsaved pages, leaves nothing to recover.
    if (owner && (owner->isRunning() || !owner->mayHoldUnsavedPages()))
        return std::nullopt;
    LeftPages left{workDir, QString(), 0};
    int lastPage = -1;
    if (const std::optional<QByteArray> record = fileBytes(recordFile(workDir))) {
        const QList<QByteArray> lines = record->split('\n');
        bool ok = false;
        lastPage = lines.value(0).toInt(&ok);
        // The range keeps the value within qint16. A bad record falls back to counting and leaves
        // bookName empty.
        if (!ok || lastPage < 0 || lastPage > 32767)
            lastPage = -1;
        else
            left.bookName = QString::fromUtf8(lines.value(1));
    }
    if (lastPage < 0)
        lastPage = lastContiguousPage(workDir);
    bool holdsPages = false;
    // The folder counts only if at least one page file from 0 to lastPage exists.
    for (int page = 0; page <= lastPage && !holdsPages; ++page)
        holdsPages = QFileInfo::exists(workDir + PageFileName(page));
    if (!holdsPages)
        return std::nullopt;
    left.lastPage = qint16(lastPage);
    return left;
}

bool LeftPagesDiffer(const LeftPages& left, const QString& bookPath)
{
    std::unique_ptr<BookFile> book;
    qint16 storedLastPage = 0;
    // A book that cannot be opened or read, or that has another last page, counts as differing.
    if (!BookFile::open(bookPath, BookPassword(), book) || !book->readLastPage(storedLastPage) ||
        storedLastPage != left.lastPage)
        return true;
    const bool wereComing = pagesWereComing(left);
    int rows = 0;
    const Status walked = book->walkPages([&](int page, const QByteArray& bytes) {
        ++rows;
        // Rows past the last page, and pages never written into an unfinished folder, are not
        // compared.
        if (page > left.lastPage || (wereComing && neverWritten(left, page)))
            return Status::Ok();
        // The error only stops the walk at the first difference; its message is never shown.
        if (fileBytes(left.workDir + PageFileName(page)) != bytes)
            return Status::Error(QString());
        return Status::Ok();
    });
    // A book with fewer rows than the folder's pages also differs.
    return !walked || rows <= left.lastPage;
}

Status PrepareLeftPages(const LeftPages& left, const BookFile& book)
{
    if (const QStringList strangers = strangePages(left, book); !strangers.isEmpty()) {
        // At most ten names are listed, followed by an ellipsis when there are more.
        constexpr int kShown = 10;
        return Status::Error(QCoreApplication::translate("BookStore", "工作文件夹“%1”里的 %2 不是图片，不能当作页面恢复。Folvenn 没有动它们，"
                                            "请把它们移走后再打开这本书。")
                                 .arg(left.workDir,
                                      strangers.mid(0, kShown).join(QCoreApplication::translate("BookStore", "、")) +
                                          (strangers.size() > kShown ? QCoreApplication::translate("BookStore", "……") : QString())));
    }
    const bool wereComing = pagesWereComing(left);
    BookFile::PageRows rows;
    if (wereComing && !book.readPageRows(rows))
        rows.clear();
    QByteArray blank;
    for (int page = 0; page <= left.lastPage; ++page) {
        // A row that cannot be read gives a blank page, as extracting it does.
        QByteArray stored;
        // A page never written into an unfinished folder comes from the book's row instead of
        // becoming blank.
        if (wereComing && page < rows.size() && neverWritten(left, page) && book.readPage(rows, page, stored)) {
            if (Status s = WriteEditorPage(book, page, stored, left.workDir); !s)
                return s;
            continue;
        }
        const QString pagePath = left.workDir + PageFileName(page);
        const QString pristinePath = left.workDir + PristineFileName(page);
        // An empty page file is one a crash cut off as it was being made: no page.
        const bool hasPage = QFileInfo(pagePath).size() > 0;
        const bool hasPristine = QFileInfo::exists(pristinePath);
        Status s = Status::Ok();
        // A missing page is restored from its pristine copy, or else written blank. A missing
        // pristine copy is then copied from the page, so each page ends with both files.
        if (!hasPage && hasPristine) {
            s = CopyFileOver(pristinePath, pagePath);
        } else if (!hasPage) {
            // The blank JPEG is made once, at the first page that needs it.
            if (blank.isEmpty())
                blank = BlankPageJpeg();
            s = WriteFileAtomically(pagePath, blank);
        }
        if (s && !hasPristine)
            s = CopyFileOver(pagePath, pristinePath);
        if (!s)
            return s;
    }
    return Status::Ok();
}
