#include "bookstore/bookschema.h"

#include <QStringList>

#include "bookstore/sqlstatement.h"

namespace {

struct BookTable {
    const char* name;
    const char* column;
};
constexpr BookTable kBookTables[] = {
    {"tupian", "tp"}, {"yeshu", "ys1"}, {"bianji", "bianji"}, {"cheng", "cheng"}, {"swf", "swf"}};

bool isSqlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

// The first words of a statement, upper-cased, past the blanks and comments SQL allows
// between them; stops at the first thing that is not a word.
QStringList leadingWords(const QString& sql, int count)
{
    QStringList words;
    qsizetype i = 0;
    while (words.size() < count && i < sql.size()) {
        if (isSqlSpace(sql[i])) {
            ++i;
        } else if (QStringView(sql).mid(i, 2) == u"--") {
            i = sql.indexOf(u'\n', i);
            if (i < 0)
                break;
        } else if (QStringView(sql).mid(i, 2) == u"/*") {
            i = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                break;
            i += 2;
        } else {
            qsizetype end = i;
            while (end < sql.size() && sql[end].unicode() < 0x80 && sql[end].isLetter())
                ++end;
            if (end == i)
                break;
            words << sql.mid(i, end - i).toUpper();
            i = end;
        }
    }
    return words;
}

// A row of the schema that makes a plain table or an index, of the type the row says. A row
// without SQL makes nothing (the index a UNIQUE constraint brings).
bool isInert(const QString& type, const SqlStatement& row, int sqlColumn)
{
    if (row.isNull(sqlColumn))
        return type == QLatin1String("index");
    switch (KindOfSchemaStatement(row.text(sqlColumn))) {
    case SchemaStatement::Table:
        return type == QLatin1String("table");
    case SchemaStatement::Index:
        return type == QLatin1String("index");
    case SchemaStatement::Other:
        break;
    }
    return false;
}

} // namespace

SchemaStatement KindOfSchemaStatement(const QString& sql)
{
    const QStringList words = leadingWords(sql, 3);
    if (words.size() < 2 || words[0] != QLatin1String("CREATE"))
        return SchemaStatement::Other;
    if (words[1] == QLatin1String("TABLE"))
        return SchemaStatement::Table;
    if (words[1] == QLatin1String("INDEX") ||
        (words.size() == 3 && words[1] == QLatin1String("UNIQUE") && words[2] == QLatin1String("INDEX")))
        return SchemaStatement::Index;
    return SchemaStatement::Other;
}

BookSchema CheckBookSchema(sqlite3* db, int* failure, QString* reason)
{
    // The object's own SQL, not its type column, says what it is: the database goes by the SQL.
    SqlStatement objects(db, "SELECT type, sql FROM sqlite_master");
    while (objects.next()) {
        if (!isInert(objects.text(0), objects, 1))
            return BookSchema::Refused;
    }
    if (!objects.done()) {
        // Reading the schema is the first access that needs the key: it fails on a foreign file or key.
        if (failure)
            *failure = objects.errorCode();
        if (reason)
            *reason = objects.error();
        return BookSchema::Unreadable;
    }
    // Only plain tables are left, so their columns are read without running anything.
    bool anyBookTable = false;
    for (const BookTable& table : kBookTables) {
        SqlStatement columns(db, (QByteArray("PRAGMA table_info(") + table.name + ')').constData());
        bool present = false;
        bool hasColumn = false;
        while (columns.next()) {
            present = true;
            hasColumn = hasColumn || columns.text(1).compare(QLatin1String(table.column), Qt::CaseInsensitive) == 0;
        }
        if (present && !hasColumn)
            return BookSchema::Refused;
        anyBookTable = anyBookTable || present;
    }
    return anyBookTable ? BookSchema::Book : BookSchema::NoBookTables;
}
