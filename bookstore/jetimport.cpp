#include "bookstore/jetimport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>

#include "bookstore/bookfile.h"
#include "bookstore/bookfilepaths.h"
#include "bookstore/bookpassword.h"
#include "bookstore/jetbook.h"
#include "bookstore/programfolder.h"
#include "bookstore/templatebook.h"
#include "platform/atomicfile.h"
#include "platform/systemerror.h"

namespace {

bool isPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return QImageReader(&buffer).canRead();
}

// Reads the old book's pages on a thread of its own, a few ahead of the save, which encrypts
// and writes the ones before them meanwhile: the reading adds next to nothing to the time.
class PageReadAhead {
public:
    explicit PageReadAhead(JetBook& book) : reader_([this, &book] { readAll(book); }) {}
    ~PageReadAhead()
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        reader_.join();
    }

    // Past the last row it keeps giving End.
    JetBook::PageRead readNextPage(QByteArray& bytes)
    {
        bytes.clear();
        std::unique_lock lock(mutex_);
        if (ended_)
            return JetBook::PageRead::End;
        changed_.wait(lock, [this] { return !ahead_.empty(); });
        const JetBook::PageRead read = ahead_.front().first;
        bytes = std::move(ahead_.front().second);
        ahead_.pop_front();
        ended_ = read == JetBook::PageRead::End;
        changed_.notify_all();
        return read;
    }

private:
    static constexpr size_t kPagesAhead = 8;

    void readAll(JetBook& book)
    {
        JetBook::PageRead read;
        do {
            QByteArray bytes;
            read = book.readNextPage(bytes);
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopped_ || ahead_.size() < kPagesAhead; });
            if (stopped_)
                return;
            ahead_.emplace_back(read, std::move(bytes));
            changed_.notify_all();
        } while (read != JetBook::PageRead::End);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<JetBook::PageRead, QByteArray>> ahead_;
    bool stopped_ = false;
    bool ended_ = false;
    std::thread reader_;  // last: it starts once the rest is there
};

// Hands the old book's pages to the save one by one, blank where a page cannot be had.
class PageFeed {
public:
    PageFeed(JetBook& book, ExtractReport& report) : book_(book), report_(report) {}

    Status next(int page, QByteArray& bytes)
    {
        const JetBook::PageRead read = book_.readNextPage(bytes);
        if (read == JetBook::PageRead::Read && isPicture(bytes)) {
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

    void countPagesPastLast()
    {
        QByteArray bytes;
        while (book_.readNextPage(bytes) != JetBook::PageRead::End)
            ++report_.pagesPastLast;
    }

private:
    PageReadAhead book_;
    ExtractReport& report_;
    QByteArray blank_;
};

// The template's copy, as a new book starts, already carries our reader program.
Status fillNewBook(BookFile& book, JetBook& old, ExtractReport& report)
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
        feed.countPagesPastLast();
    return s;
}

// A free name beside newPath for the book while it is being written.
QString workingPath(const QString& newPath)
{
    QTemporaryFile reserve(QFileInfo(newPath).path() + QStringLiteral("/.fv-XXXXXX.converting"));
    if (!reserve.open())
        return {};
    const QString path = reserve.fileName();
    reserve.remove();
    return path;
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
        return Status::Error(QStringLiteral("有同名文件！"));
    if (renamed != 0)
        return Status::Error(QStringLiteral("不能建立书本文件“%1”：%2").arg(newPath, SystemErrorText(errno)));
    if (!SyncFolderOf(newPath))
        return Status::Error(QStringLiteral("书本文件“%1”已建立，但文件夹没能写入磁盘（%2）").arg(newPath, SystemErrorText(errno)));
    return Status::Ok();
}
} // namespace

Status ConvertJetBook(const QString& jetPath, const QString& newPath, ExtractReport& report)
{
    report = ExtractReport();
    if (QFileInfo::exists(newPath))
        return Status::Error(QStringLiteral("有同名文件！"));
    if (Status usable = CheckNewBookPath(newPath); !usable)
        return usable;
    std::unique_ptr<JetBook> old;
    if (Status s = JetBook::open(jetPath, old); !s)
        return s;

    const QString working = workingPath(newPath);
    if (working.isEmpty())
        return Status::Error(QStringLiteral("不能在“%1”里建立文件。").arg(QFileInfo(newPath).path()));
    Status s = SeedTemplateBook();
    if (s && !QFile::copy(TemplateBookPath(), working))
        s = Status::Error(QStringLiteral("不能建立书本文件“%1”。").arg(newPath));
    std::unique_ptr<BookFile> book;
    if (s)
        s = BookFile::open(working, BookPassword(), book);
    if (s)
        s = fillNewBook(*book, *old, report);
    book.reset();
    if (s)
        s = publishAs(working, newPath);
    QFile::remove(working);
    return s;
}
