#include "bookstore/publishing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "bookstore/bookfilepaths.h"
#include "platform/atomicfile.h"
#include "platform/filecopy.h"

Status PublishedName(const QString& typed, QString& name)
{
    name = typed.trimmed();
    if (name.isEmpty())
        return Status::Error(QStringLiteral("请输入出版书名！"));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        return Status::Error(QStringLiteral("出版书名“%1”不能用作文件名：请不要用 / 或 \\。").arg(name));
    }
    return Status::Ok();
}

Status CheckEditLockCode(const QString& code, bool* locked)
{
    const bool forbidden = code == kEditingForbidden;
    if (locked)
        *locked = forbidden;
    return forbidden ? Status::Error(QStringLiteral("该书不允许编辑!")) : Status::Ok();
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

Status PublishBook(BookFile& book, const QString& bookPath, const QString& folder,
                   const QString& name, const QString& editLockCode)
{
    if (!QFileInfo::exists(folder) && !QDir().mkdir(folder))
        return Status::Error(QStringLiteral("不能建立文件夹“%1”。").arg(folder));
    if (!QFileInfo(folder).isDir())
        return Status::Error(QStringLiteral("“%1”不是文件夹，不能出版到那里。").arg(folder));

    const QString published = folder + QLatin1Char('/') + name + QStringLiteral(".gc");
    if (Status usable = CheckNewBookPath(published); !usable)
        return usable;
    if (Status copied = CopyFileOver(bookPath, published); !copied)
        return copied;

    QByteArray program;
    const QString reader = folder + QStringLiteral("/读书器.exe");
    if (Status s = book.readProgram(program); !s)
        return s;
    if (Status s = WriteFileAtomically(reader, program); !s)
        return s;
    QFile::setPermissions(reader, QFile::permissions(reader) | QFile::ExeOwner | QFile::ExeUser |
                                      QFile::ExeGroup | QFile::ExeOther);

    return book.writeEditLock(editLockCode);
}
