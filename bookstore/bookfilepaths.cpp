/*
 * Checks that a new book's file name and full path leave room for the "-journal" file the database
 * puts beside the book, and names the hidden copy a whole-book save writes next to it.
 * CheckNewBookPath tests the name, then falls through to the full-path test that
 * CheckBookPathLength also offers alone; RemoveLeftoverSaveCopy resolves the path and reuses
 * SaveCopyPathOf to find the copy a save would make.
 */
#include "bookstore/bookfilepaths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr qsizetype kNameLimit = 255;
constexpr qsizetype kPathLimit = 512;
const QByteArray kJournalSuffix = "-journal";
} // namespace

Status CheckNewBookPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // Lengths count encoded bytes, not characters: with the 8-byte suffix a name may have 247
    // bytes, and the message's estimate divides that by 3 bytes a character, giving 82.
    if (QFile::encodeName(name).size() + kJournalSuffix.size() > kNameLimit) {
        return Status::Error(QCoreApplication::translate("BookStore", "书名“%1”太长：书本文件名最多 %2 个字节（约 %3 个汉字）。")
                                 .arg(name)
                                 .arg(kNameLimit - kJournalSuffix.size())
                                 .arg((kNameLimit - kJournalSuffix.size()) / 3));
    }
    return CheckBookPathLength(path);
}

Status CheckBookPathLength(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (QFile::encodeName(absolute).size() + kJournalSuffix.size() > kPathLimit) {
        return Status::Error(QCoreApplication::translate("BookStore", "路径“%1”太长：书本文件的完整路径最多 %2 个字节。")
                                 .arg(absolute)
                                 .arg(kPathLimit - kJournalSuffix.size()));
    }
    return Status::Ok();
}

QString SaveCopyPathOf(const QString& bookFile)
{
    const QFileInfo book(bookFile);
    // Only the file name is hashed, so each save of one book in one folder gets the same copy
    // name; ".fv-", 12 hex digits and ".saving" make 23 characters.
    const QByteArray tag = QCryptographicHash::hash(QFile::encodeName(book.fileName()), QCryptographicHash::Sha1)
                               .toHex()
                               .left(12);
    return book.path() + QStringLiteral("/.fv-") + QString::fromLatin1(tag) + QStringLiteral(".saving");
}

void RemoveLeftoverSaveCopy(const QString& bookFile)
{
    // An empty canonical path means no file there, so nothing is removed; otherwise a link is
    // resolved to the real file, whose folder holds the copy.
    const QString target = QFileInfo(bookFile).canonicalFilePath();
    if (!target.isEmpty())
        QFile::remove(SaveCopyPathOf(target));
}
