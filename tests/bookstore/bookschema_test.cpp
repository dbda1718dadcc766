#include <QFile>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"
#include "bookstore/bookschema.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

namespace {

QByteArray newPage(int page)
{
    return pageBytes(page, "new");
}

Status savedWithNewPages(BookFile& book, qint16 lastPage)
{
    return book.savePages(lastPage, [](int page, QByteArray& bytes) {
        bytes = newPage(page);
        return Status::Ok();
    });
}

class BookSchemaTest : public ::testing::Test {
protected:
    TempFolder temp;
    QString path = temp.file(QStringLiteral("书.gc"));
};

// Anything in the file that would run SQL of its own is refused before it runs: an endless
// view in a table's place would otherwise hang the open (or the first read) for good.
TEST_F(BookSchemaTest, ABookHoldingWhatRunsIsRefusedUntouched)
{
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"view as tupian", "DROP TABLE tupian; CREATE VIEW tupian AS SELECT x'00' AS tp"},
        {"endless view as tupian",
         "DROP TABLE tupian; CREATE VIEW tupian AS "
         "WITH RECURSIVE n(tp) AS (SELECT 1 UNION ALL SELECT tp + 1 FROM n) SELECT tp FROM n"},
        {"endless sorted view as yeshu",
         "DROP TABLE yeshu; CREATE VIEW yeshu AS "
         "WITH RECURSIVE n(ys1) AS (SELECT 1 UNION ALL SELECT ys1 + 1 FROM n) SELECT ys1 FROM n ORDER BY 1"},
        {"view beside the tables", "CREATE VIEW extra AS SELECT 1"},
        {"trigger", "CREATE TRIGGER wipe AFTER UPDATE ON bianji BEGIN DELETE FROM tupian; END"},
        {"fts3 table as tupian", "DROP TABLE tupian; CREATE VIRTUAL TABLE tupian USING fts3(tp)"},
        {"r*tree beside the tables", "CREATE VIRTUAL TABLE places USING rtree(id, x0, x1)"},
        {"book table without its column", "DROP TABLE swf; CREATE TABLE swf (movie BLOB)"},
        // The database goes by an object's SQL, not by the type its row claims.
        {"view listed as a table",
         "CREATE VIEW hidden AS SELECT 1; PRAGMA writable_schema = ON;"
         "UPDATE sqlite_master SET type = 'table' WHERE name = 'hidden'; PRAGMA writable_schema = OFF"},
    };
    for (const auto& c : cases) {
        QFile::remove(path);
        makeBook(path, 2).reset();
        execOnBookFile(path, c.sql);
        const QByteArray before = temp.read(QStringLiteral("书.gc"));

        std::unique_ptr<BookFile> book;
        const Status s = BookFile::open(path, DefaultBookPassword(), book);
        EXPECT_EQ(s.message(), QStringLiteral("打不开书本文件“%1”：它不是书本文件或已损坏。").arg(path)) << c.name;
        EXPECT_FALSE(book) << c.name;
        EXPECT_EQ(temp.read(QStringLiteral("书.gc")), before) << c.name;
    }
}

// What our own writers leave in a book opens: extra tables, indexes, the indexes a UNIQUE
// constraint brings, a page table made by saving, a missing page table.
TEST_F(BookSchemaTest, TablesAndIndexesOfAnyKindOpen)
{
    for (const char* sql : {"CREATE TABLE notes (id INTEGER PRIMARY KEY AUTOINCREMENT, n TEXT UNIQUE);"
                            "INSERT INTO notes (n) VALUES ('a'); CREATE INDEX notes_n ON notes (n, id)",
                            "CREATE UNIQUE INDEX one_lock ON bianji (bianji)",
                            "DROP TABLE tupian; CREATE TABLE tupian (tp OleObject)",
                            "DROP TABLE tupian"}) {
        QFile::remove(path);
        makeBook(path, 1).reset();
        execOnBookFile(path, sql);
        std::unique_ptr<BookFile> book;
        const Status s = BookFile::open(path, DefaultBookPassword(), book);
        EXPECT_TRUE(s.ok()) << sql << ": " << s.message().toStdString();
    }
}

TEST(SchemaStatementKind, OnlyPlainTablesAndIndexesAreTold)
{
    const struct {
        const char* sql;
        SchemaStatement kind;
    } cases[] = {
        {"CREATE TABLE t (a)", SchemaStatement::Table},
        {"create\n\t/* a comment */ table t (a)", SchemaStatement::Table},
        {"CREATE -- a comment\r\nTABLE t (a)", SchemaStatement::Table},
        {"CREATE INDEX i ON t (a)", SchemaStatement::Index},
        {"CREATE UNIQUE INDEX i ON t (a)", SchemaStatement::Index},
        {"CREATE VIEW tupian AS SELECT 1", SchemaStatement::Other},
        {"CREATE /* TABLE */ VIEW v AS SELECT 1", SchemaStatement::Other},
        {"CREATE VIRTUAL TABLE v USING fts3(a)", SchemaStatement::Other},
        {"CREATE TEMP TABLE t (a)", SchemaStatement::Other},
        {"CREATE TRIGGER g AFTER UPDATE ON t BEGIN SELECT 1; END", SchemaStatement::Other},
        {"CREATE UNIQUE TABLE t (a)", SchemaStatement::Other},
        {"CREATE /* never closed TABLE", SchemaStatement::Other},
        {"TABLE t", SchemaStatement::Other},
        {"", SchemaStatement::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindOfSchemaStatement(QString::fromUtf8(c.sql)), c.kind) << c.sql;
}

// Something put into the book while it is open, past the check, does not run either, and a
// whole save carries over no trigger or view.
TEST_F(BookSchemaTest, WhatComesInWhileTheBookIsOpenNeverRunsAndIsNotSaved)
{
    auto book = makeBook(path, 2);
    execOnBookFile(path, "CREATE TRIGGER wipe AFTER UPDATE ON bianji BEGIN DELETE FROM tupian; END;"
                         "CREATE TRIGGER stamp BEFORE INSERT ON tupian BEGIN UPDATE yeshu SET ys1 = 99; END;"
                         "CREATE VIEW endless AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                         "SELECT x FROM n;"
                         "CREATE TABLE notes (n TEXT); CREATE INDEX notes_n ON notes (n)");
    ASSERT_TRUE(book->writeEditLock(QStringLiteral("1111")).ok());
    EXPECT_EQ(storedPages(*book), (QList<QByteArray>{pageBytes(0), pageBytes(1), pageBytes(2)}))
        << "the trigger on the lock did not run";

    const Status saved = savedWithNewPages(*book, 1);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    qint16 lastPage = -1;
    ASSERT_TRUE(book->readLastPage(lastPage).ok());
    EXPECT_EQ(lastPage, 1) << "the trigger on the pages did not run";
    EXPECT_EQ(storedPages(*book), (QList<QByteArray>{newPage(0), newPage(1)}));
    book.reset();
    EXPECT_EQ(queryBookFile(path, "SELECT group_concat(type || ' ' || name, ', ') FROM "
                                  "(SELECT type, name FROM sqlite_master WHERE type <> 'table' ORDER BY name)"),
              QStringLiteral("index notes_n"));

    // Once saved, the book opens again.
    std::unique_ptr<BookFile> again;
    EXPECT_TRUE(BookFile::open(path, DefaultBookPassword(), again).ok());
}

// An endless view that takes a table's place while the book is open is not run: reading fails at once.
TEST_F(BookSchemaTest, AnEndlessViewPutInWhileOpenIsNotRun)
{
    auto book = makeBook(path, 2);
    execOnBookFile(path, "DROP TABLE tupian; CREATE VIEW tupian AS "
                         "WITH RECURSIVE n(tp) AS (SELECT 1 UNION ALL SELECT tp + 1 FROM n) SELECT tp FROM n");
    const Status walked = book->walkPages([](int, const QByteArray&) { return Status::Ok(); });
    EXPECT_FALSE(walked.ok());
    EXPECT_TRUE(walked.message().contains(QStringLiteral("已损坏"))) << walked.message().toStdString();
}

} // namespace
