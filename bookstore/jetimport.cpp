#include "bookstore/jetimport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <numeric>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookfilepaths.h"
#include "bookstore/bookpassword.h"
#include "bookstore/jetbookprocess.h"
#include "bookstore/programfolder.h"
#include "bookstore/templatebook.h"
#include "platform/atomicfile.h"
#include "platform/imagefiles.h"
#include "platform/systemerror.h"

namespace {

// Hands the old book's pages to the save one by one, blank where a page cannot be had.
class PageFeed {
public:
    PageFeed(JetBookProcess& book, ExtractReport& report) : book_(book), report_(report) {}

    Status next(int page, QByteArray& bytes)
    {
        JetBook::PageRead read;
        if (Status s = book_.readNextPage(bytes, read); !s)
            return s;
        if (read == JetBook::PageRead::Read && IsPicture(bytes)) {
            ++report_.storedPages;
            return Status::Ok();
        }
        if (read == JetBook::PageRead::Read) {
            ++report_.storedPages;
            report_.notPictures.append(page);
        } else {
            report_.blankPages.append(page);
        }
        if (blank_.isEmpty())
            blank_ = BlankPageJpeg();
        bytes = blank_;
        return Status::Ok();
    }

    Status countPagesPastLast()
    {
        QByteArray bytes;
        JetBook::PageRead read;
        Status s = Status::Ok();
        while ((s = book_.readNextPage(bytes, read)) && read != JetBook::PageRead::End)
            ++report_.pagesPastLast;
        return s;
    }

private:
    JetBookProcess& book_;
    ExtractReport& report_;
    QByteArray blank_;
};

// The template's copy, as a new book starts, already carries our reader program.
Status fillNewBook(BookFile& book, JetBookProcess& old, ExtractReport& report)
{
    Status s = book.writeMovie(old.movie());
    if (s)
        s = book.writeEditLock(old.editLock());
    PageFeed feed(old, report);
    // The pages go into the new book in place, in one transaction: writing it as a copy, as a
    // whole-book save does, would cost a second connection and its key derivation for nothing.
    QList<int> pages(old.lastPage() + 1);
    std::iota(pages.begin(), pages.end(), 0);
    if (s)
        s = book.savePageChanges(old.lastPage(), pages, [&](int page, QByteArray& bytes) { return feed.next(page, bytes); });
    if (s)
        s = feed.countPagesPastLast();
    return s;
}

Status notCreated(const QString& newPath, int error)
{
    return Status::Error(QCoreApplication::translate("BookStore", "不能建立书本文件“%1”：%2").arg(newPath, SystemErrorText(error)));
}

const QString kWorkingPattern = QStringLiteral(".fv-*.converting");

// Reserves a free name beside newPath for the book while it is being written, and locks the
// file for as long as workingLock stays open: a lock nobody holds marks a file abandoned.
Status reserveWorkingFile(const QString& newPath, QString& working, int& workingLock)
{
    QByteArray name = QFile::encodeName(QFileInfo(newPath).path() + QLatin1Char('/') +
                                        QString(kWorkingPattern).replace(QLatin1Char('*'), QStringLiteral("XXXXXX")));
    workingLock = ::mkostemps(name.data(), int(std::strlen(".converting")), O_CLOEXEC);
    if (workingLock < 0)
        return notCreated(newPath, errno);
    ::flock(workingLock, LOCK_EX);
    working = QFile::decodeName(name);
    return Status::Ok();
}

// Removes the working files (and their journals) that a conversion killed before it could
// clean up left in folder: those of the user that no running conversion locks.
void removeAbandonedWorkingFiles(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList({kWorkingPattern}, QDir::Files | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat status = {};
        if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            QFile::remove(path + QStringLiteral("-journal"));
            QFile::remove(path);
        }
        if (fd >= 0)
            ::close(fd);
    }
}

// Copies the file at from into the empty file open as out, with from's permissions; the
// system's error number when that fails, else 0.
int copyInto(const QString& from, int out)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    int error = 0;
    struct stat source;
    if (::fstat(in, &source) != 0 || ::fchmod(out, source.st_mode & 07777) != 0) {
        error = errno;
    } else {
        ssize_t sent;
        while ((sent = ::sendfile(out, in, nullptr, size_t(1) << 20)) > 0 || (sent < 0 && errno == EINTR)) {
        }
        error = sent < 0 ? errno : 0;
    }
    ::close(in);
    return error;
}

// The new book starts as a copy of the template book, as "新建" makes one, written into the
// working file through the descriptor that holds its lock.
Status copyTemplate(int working, const QString& newPath)
{
    if (Status s = SeedTemplateBook(); !s)
        return s;
    const int error = copyInto(TemplateBookPath(), working);
    return error != 0 ? notCreated(newPath, error) : Status::Ok();
}

// Gives the finished book its name, never over a file that took the name meanwhile. Old books
// often live on FAT drives, which may refuse the no-replace flag: there the check and the
// rename are two steps.
Status publishAs(const QString& working, const QString& newPath)
{
    const QByteArray from = QFile::encodeName(working);
    const QByteArray to = QFile::encodeName(newPath);
    int renamed = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (renamed != 0 && errno == EINVAL) {
        if (QFileInfo::exists(newPath))
            errno = EEXIST;
        else
            renamed = ::rename(from.constData(), to.constData());
    }
    if (renamed != 0 && errno == EEXIST)
        return Status::Error(QCoreApplication::translate("BookStore", "有同名文件！"));
    if (renamed != 0)
        return notCreated(newPath, errno);
    if (!SyncFolderOf(newPath))
        return Status::Error(QCoreApplication::translate("BookStore", "书本文件“%1”已建立，但文件夹没能写入磁盘（%2）").arg(newPath, SystemErrorText(errno)));
    return Status::Ok();
}
} // namespace

Status ConvertJetBook(const QString& jetPath, const QString& newPath, ExtractReport& report)
{
    report = ExtractReport();
    if (QFileInfo::exists(newPath))
        return Status::Error(QCoreApplication::translate("BookStore", "有同名文件！"));
    if (Status usable = CheckNewBookPath(newPath); !usable)
        return usable;
    std::unique_ptr<JetBookProcess> old;
    if (Status s = JetBookProcess::open(jetPath, old); !s)
        return s;

    removeAbandonedWorkingFiles(QFileInfo(newPath).path());
    QString working;
    int workingLock = -1;
    if (Status s = reserveWorkingFile(newPath, working, workingLock); !s)
        return s;
    Status s = copyTemplate(workingLock, newPath);
    std::unique_ptr<BookFile> book;
    if (s)
        s = BookFile::open(working, BookPassword(), book);
    if (s)
        s = fillNewBook(*book, *old, report);
    book.reset();
    if (s)
        s = publishAs(working, newPath);
    // Nothing of a book that failed stays behind, not even a journal a rollback could not remove.
    QFile::remove(working);
    QFile::remove(working + QStringLiteral("-journal"));
    ::close(workingLock);
    // The user knows the new book by the name they gave it, not by the one it was written under.
    return s ? s : Status::Error(QString(s.message()).replace(working, newPath));
}
