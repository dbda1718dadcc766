#include "bookstore/booksession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "bookstore/bookfilepaths.h"
#include "bookstore/bookpassword.h"
#include "bookstore/leftpages.h"
#include "bookstore/publishing.h"
#include "bookstore/workfolder.h"
#include "bookstore/workfolderowner.h"
#include "platform/atomicfile.h"

void BookSession::setBookPath(const QString& bookPath, const QString& workParent)
{
    bookPath_ = bookPath;
    bookDir_ = FolderOf(bookPath);
    bookDir_.chop(1);
    workDir_ = WorkDirOf(workParent.isEmpty() ? bookDir_ : workParent);
    pages_->setFolder(workDir_);
}

BookFile* BookSession::file() const
{
    pages_->ensureAllPages();
    return file_.get();
}

void BookSession::disconnect()
{
    pages_->stopWriting();
    file_.reset();
}

Status BookSession::connect()
{
    // The connection is the background writing's until it ends.
    pages_->ensureAllPages();
    file_.reset();
    Status s = BookFile::open(bookPath_, BookPassword(), file_);
    if (s)
        file_->setHold(hold_.get());
    return s;
}

QString BookSession::pagePath(int page) const
{
    return pages_->path(page, PageStore::File::Picture);
}

QString BookSession::pristinePath(int page) const
{
    return pages_->path(page, PageStore::File::Pristine);
}

QString BookSession::layerPath(int page) const
{
    return pages_->path(page, PageStore::File::Words);
}

QString BookSession::pristineLayerPath(int page) const
{
    return pages_->path(page, PageStore::File::PristineWords);
}

Status BookSession::openForEditing(const QString& bookPath, LockCheck lockCheck, WorkFolder folder,
                                   WorkFolderOwner::Use use, bool* lockedOut)
{
    if (lockedOut)
        *lockedOut = false;
    forget();
    setBookPath(bookPath);
    Status s = BookHold::take(bookPath_, hold_);
    if (s)
        s = connect();
    if (s && lockCheck == LockCheck::Check)
        s = CheckEditLock(*file_, lockedOut);
    const bool folderWasThere = QFileInfo::exists(workDir_);
    if (s)
        s = PrepareWorkFolder(bookDir_, folder == WorkFolder::Hidden);
    if (s) {
        s = ClaimWorkFolder(workDir_, use, bookPath_);
        // A folder made just now and never owned holds nothing of anyone's.
        if (!s && !folderWasThere)
            DeleteFolder(workDir_);
    }
    // No other session has the book now: a copy or a journal left by a save that was cut off
    // is garbage.
    if (s) {
        RemoveLeftoverSaveCopy(bookPath_);
        file_->dropDeadJournal();
    }
    // Nothing of a refused book stays open, so no later exit deletes a folder beside it.
    if (!s)
        forget();
    return s;
}

Status BookSession::readPageCount()
{
    if (Status s = connect(); !s)
        return s;
    qint16 lastPage = 0;
    if (Status s = file_->readLastPage(lastPage); !s)
        return s;
    lastPage_ = lastPage;
    return Status::Ok();
}

Status BookSession::extractForEditing(ExtractReport& report)
{
    if (!file_)
        return Status::Error(QCoreApplication::translate("BookStore", "书本文件“%1”没有打开。").arg(bookPath_));
    Status s = ExtractPages(*file_, lastPage_, workDir_, {PageFileName, PristineFileName}, report);
    if (s)
        s = ExtractTextLayers(*file_, lastPage_, workDir_, {LayerFileName, PristineLayerFileName});
    pages_->announceAllPages();
    return s;
}

BookSession::EditorPages BookSession::extractPagesForEditor()
{
    EditorPages pages;
    if (Status s = readPageCount(); !s) {
        pages.problem = s.message();
        return pages;
    }
    pages.storedLastPage = lastPage_;
    // Recovered pages stay as they were left: they are what the user worked on.
    if (leftLastPage_) {
        lastPage_ = *leftLastPage_;
        return pages;
    }
    ExtractReport report;
    const Status extracted =
        lastPage_ < kPagesWrittenAtOnce ? extractForEditing(report) : startExtracting(report);
    if (!extracted) {
        pages.problem = extracted.message();
        return pages;
    }
    // A damaged book differs from its pages at once: the first save mends it.
    pages.asStored = !report.damaged() && report.pagesPastLast == 0;
    QStringList told;
    for (const QString& message : {report.damageMessage(), report.pagesPastLastMessage()}) {
        if (!message.isEmpty())
            told << message;
    }
    pages.problem = told.join(QLatin1Char('\n'));
    return pages;
}

Status BookSession::startExtracting(ExtractReport& report)
{
    report = ExtractReport();
    BookFile::PageRows rows;
    Status s = file_->readPageRows(rows);
    // Nothing in the folder may stand for a page before it is written: a missing file is one
    // still to come from the book, also to recovery after a crash.
    if (s)
        s = RemovePageFiles(workDir_);
    if (s)
        s = WriteFileAtomically(PagesStillToComeFile(workDir_), QByteArray());
    if (!s)
        return s;
    const int pages = lastPage_ + 1;
    report.storedPages = int(std::min<qsizetype>(rows.size(), pages));
    report.pagesPastLast = int(std::max<qsizetype>(rows.size() - pages, 0));
    for (int page = report.storedPages; page < pages; ++page)
        report.blankPages.append(page);
    pages_->writeInBackground(*file_, std::move(rows), lastPage_);
    pages_->announceAllPages();
    return Status::Ok();
}

Status BookSession::openForReading(const QString& bookPath, const QString& workParent)
{
    forget();
    setBookPath(bookPath, workParent);
    qint16 lastPage = 0;
    Status s = connect();
    if (s)
        s = file_->readLastPage(lastPage);
    // Changes an editor left unsaved there are offered back only when the book is opened to
    // edit: the reader's pages would take their place.
    if (s && workParent.isEmpty()) {
        if (const std::optional<LeftPages> left = FindLeftPages(bookPath)) {
            s = Status::Error(QCoreApplication::translate("BookStore", "这本书的文件夹里还有书本“%1”上次没有保存的改动。请先用“打开”打开“%1”，"
                                             "恢复或者丢弃这些改动，再看书。")
                                  .arg(left->bookName.isEmpty() ? QFileInfo(bookPath).fileName() : left->bookName));
        }
    }
    if (s)
        s = PrepareWorkFolder(workParent.isEmpty() ? bookDir_ : workParent, true);
    // The pages are written over whatever the folder holds: never over another process's.
    if (s)
        s = ClaimWorkFolder(workDir_, WorkFolderOwner::Use::Reading, bookPath_);
    // A page is written only when the folder lacks it: none a reader that died left there
    // may stand for this book's.
    if (s)
        s = removePageFiles();
    if (!s) {
        forget();
        return s;
    }
    lastPage_ = lastPage;
    pagesOnDemand_ = true;
    return Status::Ok();
}

Status BookSession::removePageFiles() const
{
    QDir folder(workDir_);
    for (const QString& name : folder.entryList({QStringLiteral("ye*.jpg")}, QDir::Files | QDir::System)) {
        if (!folder.remove(name))
            return Status::Error(QCoreApplication::translate("BookStore", "不能清空工作文件夹“%1”。").arg(workDir_));
    }
    return Status::Ok();
}

Status BookSession::save()
{
    pages_->ensureAllPages();
    if (!file_)
        return notOpenForSaving();
    return SavePagesFromFolder(*file_, lastPage_, workDir_);
}

Status BookSession::saveChangedPages(const QList<int>& changedPages)
{
    pages_->ensureAllPages();
    if (!file_)
        return notOpenForSaving();
    return SaveChangedPagesFromFolder(*file_, lastPage_, changedPages, workDir_);
}

Status BookSession::notOpenForSaving() const
{
    return Status::Error(QCoreApplication::translate("BookStore", "书本文件“%1”没有打开，不能保存。").arg(bookPath_));
}

void BookSession::close()
{
    // Nothing is written into the folder once it is gone.
    pages_->stopWriting();
    // With no book open workDir is empty, which DeleteFolder refuses.
    DeleteFolder(workDir_);
    forget();
}

void BookSession::forget()
{
    // The connection goes: the writing from it ends first.
    pages_->stopWriting();
    // The store stays, with whoever observes it; it forgets the folder.
    std::unique_ptr<PageStore> pages = std::move(pages_);
    *this = BookSession();
    pages_ = std::move(pages);
    pages_->setFolder(QString());
}
