// Saving a book. All pages: the new book is written as a copy beside the old one, then renamed
// over it; old pages are never read, journaled or overwritten, and the old file stays whole
// until the rename replaces it at once. A few pages: their rows are replaced, added or deleted
// in place in one journaled transaction, which costs only what those pages cost.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <sqlite3.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookfilepaths.h"
#include "bookstore/bookhold.h"
#include "bookstore/bookschema.h"
#include "bookstore/booktexttable.h"
#include "bookstore/sqlitebook.h"
#include "bookstore/sqlstatement.h"
#include "platform/atomicfile.h"
#include "platform/systemerror.h"

namespace {

QByteArray quotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

bool run(sqlite3* db, const QByteArray& sql, QString& reason)
{
    SqlStatement statement(db, sql.constData());
    if (statement.run())
        return true;
    reason = statement.error();
    return false;
}

bool copyRows(sqlite3* from, sqlite3* to, const QString& table, QString& reason)
{
    const auto unreadable = [&](const SqlStatement& rows) {
        reason = QCoreApplication::translate("BookStore", "读不出表“%1”（%2）").arg(table, rows.error());
        return false;
    };
    SqlStatement rows(from, ("SELECT * FROM " + quotedName(table)).constData());
    if (!rows.prepared())
        return unreadable(rows);
    QByteArray insert = "INSERT INTO " + quotedName(table) + " VALUES (";
    for (int c = 0; c < rows.columnCount(); ++c)
        insert += c ? ",?" : "?";
    SqlStatement add(to, (insert + ')').constData());
    while (rows.next()) {
        for (int c = 0; c < rows.columnCount(); ++c)
            add.bindColumnOf(c + 1, rows, c);
        if (!add.run()) {
            reason = add.error();
            return false;
        }
        add.reset();
    }
    return rows.done() || unreadable(rows);
}

// Everything but the pages: every plain table with its rows, then the indexes. Nothing that
// runs SQL of the file's own (a trigger, a view, a virtual table) is carried over, should one
// have come into the book since it was opened. A missing page table is created empty. With
// newLayers the text table is made but its rows are left to the save.
bool copyAllButPages(sqlite3* from, sqlite3* to, bool newLayers, QString& reason)
{
    SqlStatement objects(from, "SELECT type, name, sql FROM sqlite_master "
                               "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                               "ORDER BY type <> 'table', rowid");
    QStringList tables;
    QList<QByteArray> indexes;
    bool hasPageTable = false;
    while (objects.next()) {
        const QString sql = objects.text(2);
        const SchemaStatement kind = KindOfSchemaStatement(sql);
        if (objects.text(0) == QLatin1String("index") && kind == SchemaStatement::Index)
            indexes.append(sql.toUtf8());
        if (objects.text(0) != QLatin1String("table") || kind != SchemaStatement::Table)
            continue;
        if (!run(to, sql.toUtf8(), reason))
            return false;
        if (objects.text(1).compare(QLatin1String("tupian"), Qt::CaseInsensitive) == 0)
            hasPageTable = true;
        else if (!(newLayers && objects.text(1) == QLatin1String(kTextTableName)))
            tables.append(objects.text(1));
    }
    if (!objects.done()) {
        reason = QCoreApplication::translate("BookStore", "读不出书本里的表（%1）").arg(objects.error());
        return false;
    }
    if (!hasPageTable && !run(to, "create table tupian (tp OleObject)", reason))
        return false;
    for (const QString& table : tables) {
        if (!copyRows(from, to, table, reason))
            return false;
    }
    for (const QByteArray& sql : indexes) {
        if (!run(to, sql, reason))
            return false;
    }
    return true;
}

Status saveError(const QString& path, const QString& reason)
{
    return Status::Error(QCoreApplication::translate("BookStore", "不能保存书本文件“%1”：%2").arg(path, reason));
}

// The file a save changes: the book itself, or the real file a link to it names.
Status writableTarget(const QString& path, QFileInfo& target)
{
    target = QFileInfo(QFileInfo(path).canonicalFilePath());
    if (!target.isWritable())
        return Status::Error(QCoreApplication::translate("BookStore", "书本文件“%1”是只读的，不能保存。").arg(path));
    return Status::Ok();
}

Status addLayers(sqlite3* copy, const QString& path, qint16 lastPage, const BookFile::PageSource& layerJson)
{
    QString reason;
    bool hasTable = HasTextTable(copy);
    QByteArray json;
    for (int page = 0; page <= lastPage; ++page) {
        if (Status s = layerJson(page, json); !s)
            return s;
        if (json.isEmpty())
            continue;
        if (!hasTable && !MakeTextTable(copy, reason))
            return saveError(path, reason);
        hasTable = true;
        SqlStatement add(copy, "INSERT INTO folvenn_text (page, lines) VALUES (?, ?)");
        add.bind(1, qint64(page));
        add.bind(2, QString::fromUtf8(json));
        if (!add.run())
            return saveError(path, add.error());
    }
    return Status::Ok();
}

// Fills the empty copy with everything of the book but its pages, then the new pages.
// The copy needs no journal: until it is renamed it is not the book, and a failed save
// throws it away.
Status fillCopy(sqlite3* book, sqlite3* copy, const QString& path, qint16 lastPage,
                const BookFile::PageSource& pageBytes, const BookFile::PageSource& layerJson)
{
    if (sqlite3_exec(copy, "PRAGMA journal_mode = OFF; BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return saveError(path, LastSqlError(copy));
    QString reason;
    if (!copyAllButPages(book, copy, bool(layerJson), reason) ||
        !WriteFirstRow(copy, "yeshu", "ys1", [&](SqlStatement& s) { s.bind(1, qint64(lastPage)); }, reason))
        return saveError(path, reason);

    SqlStatement add(copy, "INSERT INTO tupian (tp) VALUES (?)");
    QByteArray bytes;
    for (int page = 0; page <= lastPage; ++page) {
        if (Status s = pageBytes(page, bytes); !s)
            return s;
        add.bindBlob(1, bytes);
        if (!add.run())
            return saveError(path, add.error());
        add.reset();
    }
    if (layerJson) {
        if (Status s = addLayers(copy, path, lastPage, layerJson); !s)
            return s;
    }
    if (sqlite3_exec(copy, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return saveError(path, LastSqlError(copy));
    return Status::Ok();
}

// Makes the empty file the copy is written into, so that a folder where no file can be made
// is reported with the system's reason.
Status makeEmptyCopy(const QString& copyPath, const QString& path)
{
    const int fd = ::open(QFile::encodeName(copyPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return saveError(path, QCoreApplication::translate("BookStore", "不能在“%1”里建立文件（%2）").arg(QFileInfo(copyPath).path(), SystemErrorText(errno)));
    ::close(fd);
    return Status::Ok();
}

// Puts the finished copy in the book's place in one step, with the book's permissions, and
// writes the folder's new entry to disk so that a power cut cannot bring the old book back.
Status replaceWith(const QString& copyPath, const QString& target, const QString& path)
{
    QFile::setPermissions(copyPath, QFile::permissions(target));
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(copyPath).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error)
        return saveError(path, SystemErrorText(error.value()));
    if (!SyncFolderOf(target))
        return saveError(path, QCoreApplication::translate("BookStore", "书本已换成新的，但文件夹没能写入磁盘（%1）").arg(SystemErrorText(errno)));
    return Status::Ok();
}

// The changed pages in order, once each. Pages past the stored rows are new: each must be
// among them, so that no page is left out of the book.
Status pagesToStore(qint16 lastPage, const QList<int>& changedPages, qsizetype storedRows,
                    const QString& path, QList<int>& pages)
{
    if (lastPage < 0)
        return Status::Error(QCoreApplication::translate("BookStore", "页数不对：%1").arg(lastPage));
    pages = changedPages;
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    if (!pages.isEmpty() && (pages.first() < 0 || pages.last() > lastPage)) {
        const int outside = pages.first() < 0 ? pages.first() : pages.last();
        return saveError(path, QCoreApplication::translate("BookStore", "书只有第 0 到 %1 页，没有第 %2 页。").arg(lastPage).arg(outside));
    }
    for (int page = int(storedRows); page <= lastPage; ++page) {
        if (!std::binary_search(pages.cbegin(), pages.cend(), page))
            return saveError(path, QCoreApplication::translate("BookStore", "第 %1 页是新加的页，却没有它的内容。").arg(page));
    }
    return Status::Ok();
}

} // namespace

Status BookFile::savePages(qint16 lastPage, const PageSource& pageBytes, const PageSource& layerJson)
{
    if (lastPage < 0)
        return Status::Error(QCoreApplication::translate("BookStore", "页数不对：%1").arg(lastPage));
    QFileInfo target;
    if (Status s = writableTarget(path_, target); !s)
        return s;
    const QString copyPath = SaveCopyPathOf(target.filePath());
    QFile::remove(copyPath);  // left by a save that was cut off

    Status status = makeEmptyCopy(copyPath, path_);
    if (!status)
        return status;
    if (hold_)
        status = hold_->holdReplacement(copyPath);
    OpenedConnection opened;
    sqlite3* copy = status ? OpenKeyedConnection(copyPath, password_, SQLITE_OPEN_READWRITE, &opened) : nullptr;
    if (status) {
        status = copy ? fillCopy(db_, copy, path_, lastPage, pageBytes, layerJson)
                      : saveError(path_, QCoreApplication::translate("BookStore", "打不开“%1”（%2）").arg(copyPath, opened.reason));
    }
    sqlite3_close(copy);
    if (status)
        status = replaceWith(copyPath, target.filePath(), path_);
    if (!status) {
        if (hold_)
            hold_->replacementDropped();
        QFile::remove(copyPath);
        return status;
    }
    if (hold_)
        hold_->replaced();

    // The old connection still reads the replaced file.
    sqlite3* saved = OpenKeyedConnection(path_, password_, SQLITE_OPEN_READWRITE);
    if (!saved)
        return Status::Error(QCoreApplication::translate("BookStore", "书本已保存，但不能重新打开“%1”。").arg(path_));
    sqlite3_close(db_);
    db_ = saved;
    return Status::Ok();
}

Status BookFile::beginPageChanges()
{
    QFileInfo target;
    if (Status s = writableTarget(path_, target); !s)
        return s;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return saveError(path_, LastSqlError(db_));
    return Status::Ok();
}

Status BookFile::replacePage(const PageRows& rows, int page, const QByteArray& bytes)
{
    if (page < 0 || page >= rows.size())
        return saveError(path_, QCoreApplication::translate("BookStore", "没有第 %1 页。").arg(page));
    SqlStatement update(db_, "UPDATE tupian SET tp = ? WHERE rowid = ?");
    update.bindBlob(1, bytes);
    update.bind(2, rows[page]);
    return update.run() ? Status::Ok() : saveError(path_, update.error());
}

Status BookFile::commitPageChanges()
{
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return Status::Ok();
    return rolledBack(saveError(path_, LastSqlError(db_)));
}

Status BookFile::rolledBack(const Status& failed)
{
    if (Status restored = rollbackPageChanges(); !restored)
        return Status::Error(failed.message() + QLatin1Char('\n') + restored.message());
    return failed;
}

Status BookFile::savePageChanges(qint16 lastPage, const QList<int>& changedPages, const PageSource& pageBytes,
                                 const PageSource& layerJson)
{
    PageRows rows;
    if (Status s = readPageRows(rows); !s)
        return s;
    QList<int> pages;
    if (Status s = pagesToStore(lastPage, changedPages, rows.size(), path_, pages); !s)
        return s;
    qint16 storedLastPage = -1;
    const bool sameLastPage = readLastPage(storedLastPage) && storedLastPage == lastPage;
    if (pages.isEmpty() && sameLastPage && rows.size() == lastPage + 1)
        return Status::Ok();

    if (Status s = beginPageChanges(); !s)
        return s;
    Status s = storePageChanges(rows, lastPage, pages, pageBytes, layerJson);
    if (s && !sameLastPage)
        s = writeLastPage(lastPage);
    return s ? commitPageChanges() : rolledBack(s);
}

Status BookFile::storePageChanges(const PageRows& rows, qint16 lastPage, const QList<int>& pages,
                                  const PageSource& pageBytes, const PageSource& layerJson)
{
    if (hasTextTable()) {
        SqlStatement dropLayers(db_, "DELETE FROM folvenn_text WHERE page > ?");
        dropLayers.bind(1, qint64(lastPage));
        if (!dropLayers.run())
            return saveError(path_, dropLayers.error());
    }
    SqlStatement remove(db_, "DELETE FROM tupian WHERE rowid = ?");
    for (qsizetype n = lastPage + 1; n < rows.size(); ++n) {
        remove.bind(1, rows[n]);
        if (!remove.run())
            return saveError(path_, remove.error());
        remove.reset();
    }
    // Rows are stored in rowid order: a new page gets the next rowid after the last row, never
    // a free one in between (past the largest rowid the insert fails instead).
    SqlStatement append(db_, "INSERT INTO tupian (rowid, tp) "
                             "VALUES ((SELECT ifnull(max(rowid), 0) + 1 FROM tupian), ?)");
    QByteArray bytes;
    for (int page : pages) {
        if (Status s = pageBytes(page, bytes); !s)
            return s;
        if (layerJson) {
            QByteArray json;
            if (Status s = layerJson(page, json); !s)
                return s;
            if (Status s = replaceTextLayer(page, json); !s)
                return s;
        }
        if (page < rows.size()) {
            if (Status s = replacePage(rows, page, bytes); !s)
                return s;
            continue;
        }
        append.bindBlob(1, bytes);
        if (!append.run())
            return saveError(path_, append.error());
        append.reset();
    }
    return Status::Ok();
}

QString BookFile::journalPath() const
{
    // The journal lies beside the real file a link to the book names.
    return QFileInfo(path_).canonicalFilePath() + QStringLiteral("-journal");
}

void BookFile::dropDeadJournal()
{
    // The read replays a journal that holds a transaction to undo; one still there after it
    // was never complete (the disk filled, or the process died before its header was written)
    // and holds nothing to replay. Leaving the persistent journal mode deletes it, which needs
    // the write lock, so a journal another connection is writing stays.
    if (QFileInfo::exists(journalPath()) && SqlStatement(db_, "SELECT count(*) FROM sqlite_master").next())
        sqlite3_exec(db_, "PRAGMA journal_mode = PERSIST; PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
}

Status BookFile::rollbackPageChanges()
{
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A commit that failed half-way (a full disk) may have written some pages into the book
    // and left the rest to the journal, which a connection in that state only replays when it
    // is next used. A new connection replays it now, so the file on disk is the old book again.
    sqlite3* fresh = OpenKeyedConnection(path_, password_, SQLITE_OPEN_READWRITE);
    if (fresh) {
        sqlite3_close(db_);
        db_ = fresh;
        dropDeadJournal();
    }
    const QString journal = journalPath();
    if (QFileInfo::exists(journal)) {
        return Status::Error(QCoreApplication::translate("BookStore", "书本文件“%1”还没有恢复原样：下次打开时会自动恢复，请不要删除它旁边的“%2”。")
                                 .arg(path_, QFileInfo(journal).fileName()));
    }
    return Status::Ok();
}
