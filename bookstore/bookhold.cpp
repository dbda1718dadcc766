#include "bookstore/bookhold.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

#include "platform/systemerror.h"

namespace {

// The commands that write a book, by their word on the command line, and what the user is
// told they are doing.
const std::pair<const char*, const char*> kWritingCommands[] = {
    {"typeset", QT_TRANSLATE_NOOP("BookStore", "正在排版（folvenn typeset）")},
    {"pack", QT_TRANSLATE_NOOP("BookStore", "正在存入页面（folvenn pack）")},
    {"publish", QT_TRANSLATE_NOOP("BookStore", "正在出版（folvenn publish）")},
    {"export-epub", QT_TRANSLATE_NOOP("BookStore", "正在写入书本标识（folvenn export-epub）")},
    {"import", QT_TRANSLATE_NOOP("BookStore", "正在转换（folvenn import）")},
};

int openBook(const QString& path)
{
    // No wait on a pipe planted under a book's name.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

// The process holding an exclusive lock on the file (device, inode), from the system's list of
// locks; 0 when it is not listed there (another namespace's process, or the hold just ended).
qint64 holderProcess(const struct stat& file)
{
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF", device numbers in hex.
    const QString device = QStringLiteral("%1:%2:%3")
                               .arg(major(file.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(minor(file.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(qulonglong(file.st_ino));
    for (const QByteArray& line : fileBytes(QStringLiteral("/proc/locks")).split('\n')) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
        if (fields.size() >= 6 && fields[1] == QLatin1String("FLOCK") && fields[5] == device)
            return fields[4].toLongLong();
    }
    return 0;
}

// Why the book is held, in the words of a refusal: what the holder is doing to it.
QString heldMessage(const QString& bookPath, qint64 holder)
{
    const QString title = QFileInfo(bookPath).completeBaseName();
    const QList<QByteArray> args =
        holder > 0 ? fileBytes(QStringLiteral("/proc/%1/cmdline").arg(holder)).split('\0') : QList<QByteArray>();
    QString activity = holder > 0 ? QCoreApplication::translate("BookStore", "已经在页面编辑器里打开了") : QCoreApplication::translate("BookStore", "正在被另一个程序改动");
    for (const auto& [command, doing] : kWritingCommands) {
        if (args.value(1) == command)
            activity = QCoreApplication::translate("BookStore", doing);
    }
    return QCoreApplication::translate("BookStore", "《%1》%2，一本书一次只能由一个程序改动。请等它结束后再试，书本没有改动。").arg(title, activity);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

BookHold::~BookHold()
{
    replacementDropped();
    ::close(fd_);
}

Status BookHold::take(const QString& bookPath, std::unique_ptr<BookHold>& hold)
{
    hold.reset();
    // A writer that replaced the book while this one waited for its hold leaves the hold on a
    // file that is no longer the book: the new one is held instead.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // A file that cannot be opened, or is no regular file, is no book: opening it as one
        // then says so, in the words it always used.
        const int fd = openBook(bookPath);
        struct stat opened = {};
        if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            hold.reset(new BookHold(-1));
            return Status::Ok();
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const qint64 holder = error == EWOULDBLOCK ? holderProcess(opened) : 0;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Status::Error(heldMessage(bookPath, holder));
            // A file system without such locks: the book is written as before, unheld.
            hold.reset(new BookHold(-1));
            return Status::Ok();
        }
        struct stat named = {};
        if (::stat(QFile::encodeName(bookPath).constData(), &named) == 0 && sameFile(opened, named)) {
            hold.reset(new BookHold(fd));
            return Status::Ok();
        }
        ::close(fd);
    }
    return Status::Error(heldMessage(bookPath, 0));
}

Status BookHold::holdReplacement(const QString& copyPath)
{
    replacementDropped();
    if (fd_ < 0)
        return Status::Ok();
    const int fd = openBook(copyPath);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const Status failed = Status::Error(QCoreApplication::translate("BookStore", "不能锁定“%1”（%2）。").arg(copyPath, SystemErrorText(errno)));
        if (fd >= 0)
            ::close(fd);
        return failed;
    }
    replacementFd_ = fd;
    return Status::Ok();
}

void BookHold::replaced()
{
    if (replacementFd_ < 0)
        return;
    ::close(fd_);
    fd_ = replacementFd_;
    replacementFd_ = -1;
}

void BookHold::replacementDropped()
{
    if (replacementFd_ >= 0)
        ::close(replacementFd_);
    replacementFd_ = -1;
}
