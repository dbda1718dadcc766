// The book's own identifier, kept in a table of our own beside the book's.
#include <QCoreApplication>
#include <QUuid>
#include <sqlite3.h>

#include "bookstore/bookfile.h"
#include "bookstore/sqlstatement.h"

Status BookFile::readIdentifier(QString& identifier) const
{
    identifier.clear();
    // A book without this table has no identifier yet: identifier stays empty and the result is
    // Ok, which identifier() takes as the cue to make one.
    SqlStatement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'folvenn_book'");
    if (!table.next())
        return Status::Ok();
    SqlStatement row(db_, "SELECT value FROM folvenn_book WHERE name = 'identifier'");
    // A missing row also leaves identifier empty; only a step that ends in neither a row nor done
    // reports the book damaged.
    if (row.next())
        identifier = row.text(0);
    else if (!row.done())
        return damaged(QCoreApplication::translate("BookStore", "读不出书的编号（%1）").arg(row.error()));
    return Status::Ok();
}

Status BookFile::identifier(QString& identifier)
{
    // A failed read, or an identifier already stored, ends here; only an empty one goes on to
    // create and store a new urn:uuid one.
    if (Status s = readIdentifier(identifier); !s || !identifier.isEmpty())
        return s;
    const QString made = QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SqlStatement make(db_, "CREATE TABLE IF NOT EXISTS folvenn_book (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
    if (!make.run())
        return writeError(make.error());
    SqlStatement keep(db_, "INSERT INTO folvenn_book (name, value) VALUES ('identifier', ?)");
    keep.bind(1, made);
    if (!keep.run())
        return writeError(keep.error());
    // Set only once the insert succeeded, so a failed write returns with identifier still empty.
    identifier = made;
    return Status::Ok();
}
