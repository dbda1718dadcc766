// The text layers of a book's pages, in a table of our own beside the book's.
#include <QCoreApplication>
#include <memory>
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

// The layers' JSON as stored: the text's own UTF-8 bytes, copied out of the row.
static QByteArray storedJson(const SqlStatement& row, int column)
{
    QByteArray json = row.blobView(column);
    json.detach();
    return json;
}

// Statements on the text table are prepared without asking first whether it is there: a book
// without it fails the preparation, which is then told from a damaged book.
Status BookFile::walkTextLayers(const LayerVisitor& visit) const
{
    SqlStatement rows(db_, "SELECT page, lines FROM folvenn_text ORDER BY page");
    if (!rows.prepared() && !hasTextTable())
        return Status::Ok();
    while (rows.next()) {
        if (!rows.isInteger(0))
            continue;
        if (Status s = visit(int(rows.integer(0)), storedJson(rows, 1)); !s)
            return s;
    }
    if (!rows.done())
        return damaged(QCoreApplication::translate("BookStore", "读不出页面上的文字（%1）").arg(rows.error()));
    return Status::Ok();
}

Status BookFile::readTextLayer(int page, QByteArray& json) const
{
    json.clear();
    SqlStatement row(db_, "SELECT lines FROM folvenn_text WHERE page = ?");
    if (!row.prepared() && !hasTextTable())
        return Status::Ok();
    row.bind(1, qint64(page));
    if (row.next())
        json = storedJson(row, 0);
    else if (!row.done())
        return damaged(QCoreApplication::translate("BookStore", "读不出第 %1 页上的文字（%2）").arg(page).arg(row.error()));
    return Status::Ok();
}

Status BookFile::replaceTextLayer(int page, const QByteArray& json)
{
    const char* sql = json.isEmpty() ? "DELETE FROM folvenn_text WHERE page = ?"
                                     : "INSERT OR REPLACE INTO folvenn_text (page, lines) VALUES (?, ?)";
    auto replace = std::make_unique<SqlStatement>(db_, sql);
    if (!replace->prepared() && !hasTextTable()) {
        if (json.isEmpty())
            return Status::Ok();
        QString reason;
        if (!MakeTextTable(db_, reason))
            return writeError(reason);
        replace = std::make_unique<SqlStatement>(db_, sql);
    }
    replace->bind(1, qint64(page));
    if (!json.isEmpty())
        replace->bind(2, QString::fromUtf8(json));
    return replace->run() ? Status::Ok() : writeError(replace->error());
}
