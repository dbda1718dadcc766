// The text layers of a book's pages, in a table of our own beside the book's.
#include <sqlite3.h>

#include "bookstore/bookfile.h"
#include "bookstore/booktexttable.h"
#include "bookstore/sqlitebook.h"
#include "bookstore/sqlstatement.h"

bool HasTextTable(sqlite3* db)
{
    SqlStatement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'folvenn_text'");
    return table.next();
}

bool MakeTextTable(sqlite3* db, QString& reason)
{
    SqlStatement make(db, kTextTableSql);
    if (make.run())
        return true;
    reason = make.error();
    return false;
}

bool BookFile::hasTextTable() const
{
    return HasTextTable(db_);
}

Status BookFile::walkTextLayers(const LayerVisitor& visit) const
{
    if (!hasTextTable())
        return Status::Ok();
    SqlStatement rows(db_, "SELECT page, lines FROM folvenn_text ORDER BY page");
    while (rows.next()) {
        if (!rows.isInteger(0))
            continue;
        if (Status s = visit(int(rows.integer(0)), rows.text(1).toUtf8()); !s)
            return s;
    }
    if (!rows.done())
        return damaged(QStringLiteral("读不出页面上的文字（%1）").arg(rows.error()));
    return Status::Ok();
}

Status BookFile::readTextLayer(int page, QByteArray& json) const
{
    json.clear();
    if (!hasTextTable())
        return Status::Ok();
    SqlStatement row(db_, "SELECT lines FROM folvenn_text WHERE page = ?");
    row.bind(1, qint64(page));
    if (row.next())
        json = row.text(0).toUtf8();
    else if (!row.done())
        return damaged(QStringLiteral("读不出第 %1 页上的文字（%2）").arg(page).arg(row.error()));
    return Status::Ok();
}

Status BookFile::replaceTextLayer(int page, const QByteArray& json)
{
    const bool hasTable = hasTextTable();
    if (json.isEmpty() && !hasTable)
        return Status::Ok();
    QString reason;
    if (!hasTable && !MakeTextTable(db_, reason))
        return writeError(reason);
    SqlStatement replace(db_, json.isEmpty() ? "DELETE FROM folvenn_text WHERE page = ?"
                                             : "INSERT OR REPLACE INTO folvenn_text (page, lines) VALUES (?, ?)");
    replace.bind(1, qint64(page));
    if (!json.isEmpty())
        replace.bind(2, QString::fromUtf8(json));
    return replace.run() ? Status::Ok() : writeError(replace.error());
}
