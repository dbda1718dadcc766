/*
 * Finds the template book shipped with the program, copies it once into the program folder, and
 * makes each new book as a copy of that copy. CreateBookFromTemplate seeds the template before
 * copying, so a new book can be made before the template has ever been edited.
 */
#include "bookstore/templatebook.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "bookstore/bookfilepaths.h"
#include "bookstore/programfolder.h"
#include "platform/filecopy.h"

QString ShippedTemplatePath()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    // The first file found wins: first beside the executable, then in the installed share folder.
    // The canonical path resolves links and "..".
    for (const QString& candidate : {programDir + QStringLiteral("/mhdzs"),
                                     programDir + QStringLiteral("/../share/folvenn/mhdzs")}) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).canonicalFilePath();
    }
    return {};
}

Status SeedTemplateBook()
{
    const QString target = TemplateBookPath();
    // An existing copy, which may already be edited, is never overwritten.
    if (QFileInfo::exists(target))
        return Status::Ok();
    const QString shipped = ShippedTemplatePath();
    if (shipped.isEmpty())
        return Status::Error(QCoreApplication::translate("BookStore", "找不到程序带的模版书本文件 mhdzs。"));
    if (Status s = CopyFileDurably(shipped, target); !s)
        return s;
    // The shipped copy may be read-only; the user's copy is edited by "模版".
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther);
    return Status::Ok();
}

Status CreateBookFromTemplate(const QString& typedName, QString& bookPath)
{
    bookPath.clear();
    // Only a trailing ".gc" is dropped, so "a.gc" and "a" both name "a.gc".
    QString name = typedName;
    if (name.endsWith(QStringLiteral(".gc")))
        name.chop(3);
    const QString target = name + QStringLiteral(".gc");
    // Both names are checked. For a typed "a", the checks are "a" and "a.gc"; for a typed "a.gc",
    // both checks are "a.gc".
    if (QFileInfo::exists(typedName) || QFileInfo::exists(target))
        return Status::Error(QCoreApplication::translate("BookStore", "有同名文件！"));
    if (Status usable = CheckNewBookPath(target); !usable)
        return usable;

    if (Status s = SeedTemplateBook(); !s)
        return s;
    if (Status s = CopyFileDurably(TemplateBookPath(), target); !s)
        return s;
    // bookPath is set only on success; it was cleared on entry, so any failure leaves it empty.
    bookPath = target;
    return Status::Ok();
}

