#include "bookstore/publishing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>

#include "bookstore/bookfilepaths.h"
#include "bookstore/bookhold.h"
#include "platform/atomicfile.h"
#include "platform/filecopy.h"
#include "platform/systemerror.h"

namespace {

Status copyWithEditLock(const BookFile& book, const QString& bookPath, const QString& copyPath,
                        const QString& editLockCode)
{
    QFile::remove(copyPath);  // left by a publish that was cut off
    Status s = CopyToNewFile(bookPath, copyPath);
    std::unique_ptr<BookFile> copy;
    if (s)
        s = book.openCopy(copyPath, copy);
    if (s)
        s = copy->writeEditLock(editLockCode);
    return s;
}

Status writeReader(const BookFile& book, const QString& reader)
{
    QByteArray program;
    Status s = book.readProgram(program);
    if (s)
        s = WriteFileDurably(reader, program);
    if (s) {
        QFile::setPermissions(reader, QFile::permissions(reader) | QFile::ExeOwner | QFile::ExeUser |
                                          QFile::ExeGroup | QFile::ExeOther);
    }
    return s;
}

} // namespace

Status PublishedName(const QString& typed, QString& name)
{
    name = typed.trimmed();
    if (name.isEmpty())
        return Status::Error(QCoreApplication::translate("BookStore", "请输入出版书名！"));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        return Status::Error(QCoreApplication::translate("BookStore", "出版书名“%1”不能用作文件名：请不要用 / 或 \\。").arg(name));
    }
    return Status::Ok();
}

Status CheckEditLockCode(const QString& code, bool* locked)
{
    const bool forbidden = code == kEditingForbidden;
    if (locked)
        *locked = forbidden;
    return forbidden ? Status::Error(QCoreApplication::translate("BookStore", "该书不允许编辑!")) : Status::Ok();
}

Status CheckEditLock(const BookFile& book, bool* locked)
{
    if (locked)
        *locked = false;
    QString code;
    if (Status s = book.readEditLock(code); !s)
        return s;
    return CheckEditLockCode(code, locked);
}

Status PublishBook(const BookFile& book, const QString& bookPath, const QString& folder,
                   const QString& name, const QString& editLockCode)
{
    bool madeFolder = false;
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkdir(folder))
            return Status::Error(QCoreApplication::translate("BookStore", "不能建立文件夹“%1”。").arg(folder));
        madeFolder = true;
    }
    if (!QFileInfo(folder).isDir())
        return Status::Error(QCoreApplication::translate("BookStore", "“%1”不是文件夹，不能出版到那里。").arg(folder));

    const QString published = folder + QLatin1Char('/') + name + QStringLiteral(".gc");
    const QString reader = folder + QStringLiteral("/读书器.exe");
    // The copy is made and locked aside, so the published name only ever holds a whole copy
    // with its code.
    const QString aside = SaveCopyPathOf(published);
    Status s = CheckNewBookPath(published);
    // A book already under the published name is replaced only when no writer holds it (an
    // editor may have it open), and is held until its copy stands in its place.
    std::unique_ptr<BookHold> replacedHold;
    if (s && QFileInfo::exists(published))
        s = BookHold::take(published, replacedHold);
    if (s)
        s = copyWithEditLock(book, bookPath, aside, editLockCode);
    if (s)
        s = MoveIntoPlaceDurably(aside, published);
    if (s)
        s = writeReader(book, reader);
    // A folder made here is an entry in the folder above it.
    if (s && madeFolder && !SyncFolderOf(folder))
        s = Status::Error(QCoreApplication::translate("BookStore", "不能写入文件夹“%1”（%2）").arg(folder, SystemErrorText(errno)));
    if (s)
        return s;
    QFile::remove(aside);
    if (madeFolder) {
        QFile::remove(published);
        QFile::remove(reader);
        QDir().rmdir(folder);
    }
    // The user knows the copy by its published name.
    return Status::Error(QString(s.message()).replace(aside, published));
}
