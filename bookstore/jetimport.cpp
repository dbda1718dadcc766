#include "bookstore/jetimport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>
#include <cerrno>
#include <memory>
#include <unistd.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookfilepaths.h"
#include "bookstore/bookpassword.h"
#include "bookstore/jetbook.h"
#include "bookstore/programfolder.h"
#include "bookstore/templatebook.h"
#include "platform/atomicfile.h"
#include "platform/systemerror.h"

namespace {

// Our reader program, as every book made from the template carries it.
Status readOurReaderProgram(QByteArray& program)
{
    if (Status s = SeedTemplateBook(); !s)
        return s;
    std::unique_ptr<BookFile> templateBook;
    Status s = BookFile::open(TemplateBookPath(), BookPassword(), templateBook);
    return s ? templateBook->readProgram(program) : s;
}

bool isPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return QImageReader(&buffer).canRead();
}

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
    JetBook& book_;
    ExtractReport& report_;
    QByteArray blank_;
};

Status fillNewBook(BookFile& book, JetBook& old, ExtractReport& report)
{
    QByteArray program;
    Status s = readOurReaderProgram(program);
    if (s)
        s = book.writeProgram(program);
    if (s)
        s = book.writeMovie(old.movie());
    if (s)
        s = book.writeEditLock(old.editLock());
    PageFeed feed(old, report);
    if (s)
        s = book.savePages(old.lastPage(), [&](int page, QByteArray& bytes) { return feed.next(page, bytes); });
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

// Gives the finished book its name, never over a file that took the name meanwhile.
Status publishAs(const QString& working, const QString& newPath)
{
    if (::link(QFile::encodeName(working).constData(), QFile::encodeName(newPath).constData()) != 0) {
        if (errno == EEXIST)
            return Status::Error(QStringLiteral("有同名文件！"));
        return Status::Error(QStringLiteral("不能建立书本文件“%1”：%2").arg(newPath, SystemErrorText(errno)));
    }
    QFile::remove(working);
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
    std::unique_ptr<BookFile> book;
    Status s = BookFile::create(working, BookPassword(), book);
    if (s)
        s = fillNewBook(*book, *old, report);
    book.reset();
    if (s)
        s = publishAs(working, newPath);
    QFile::remove(working);
    return s;
}
