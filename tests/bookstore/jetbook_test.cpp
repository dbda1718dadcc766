/*
 * Checks that Jet books written by WriteJetBook read back exactly with two outside readers,
 * mdb-tools and a node script using mdb-reader, and with JetBook. JetBook tells an old book by its
 * header, reads the tupian rows one at a time and marks rows whose bytes a short file lacks as
 * unreadable. run drives the outside programs. exportedValues and firstValue turn their output
 * into bytes to compare with the JetBookContent written.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include "bookstore/jetbook.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/bookstore/jetpages.h"
#include "tests/support/jetwriter.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

namespace {

// Waits with no timeout, expects exit code 0 (stderr goes into the failure message) and returns
// stdout even when a check failed.
QByteArray run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(-1)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The values of a one-column table as `mdb-export -H -b raw` writes them: each in double
// quotes, quotes inside doubled, one a line.
QList<QByteArray> exportedValues(const QString& file, const QString& table)
{
    const QByteArray csv = run(QStringLiteral("mdb-export"), {QStringLiteral("-H"), QStringLiteral("-b"),
                                                              QStringLiteral("raw"), file, table});
    QList<QByteArray> values;
    qsizetype at = 0;
    while (at < csv.size()) {
        QByteArray value;
        // An unquoted value runs to the end of its line; a quoted one runs to its closing quote.
        const bool quoted = csv[at] == '"';
        at += quoted ? 1 : 0;
        while (at < csv.size()) {
            // Inside quotes a doubled quote gives one: "a""b" followed by a newline yields a"b.
            if (quoted && csv[at] == '"' && at + 1 < csv.size() && csv[at + 1] == '"') {
                value += '"';
                at += 2;
            } else if (quoted ? csv[at] == '"' : csv[at] == '\n') {
                at += quoted ? 1 : 0;
                break;
            } else {
                value += csv[at++];
            }
        }
        // Each value must be followed by a newline; at the end of the output mid gives an empty
        // array and the check fails.
        EXPECT_EQ(csv.mid(at, 1), "\n");
        ++at;
        values.append(value);
    }
    return values;
}

// What npm's mdb-reader reads from the file.
QJsonObject readWithMdbReader(const QString& file)
{
    // FOLVENN_MDB_READER_SCRIPT names the script; its stdout is parsed as one JSON object with
    // tables and password.
    return QJsonDocument::fromJson(run(QStringLiteral("node"), {QStringLiteral(FOLVENN_MDB_READER_SCRIPT), file}))
        .object();
}

QByteArray firstValue(const QJsonObject& tables, const QString& table)
{
    // Binary columns come as base64 strings; this takes the first row's column named like its
    // table, giving empty bytes when any part is missing.
    return QByteArray::fromBase64(tables[table].toArray().at(0).toObject()[table].toString().toLatin1());
}

struct Fixture {
    // Becomes the suffix of the test's name.
    const char* name;
    JetBookContent content;
};

class JetFixtures : public ::testing::TestWithParam<Fixture> {};

// Every kind of fixture the tests use is a Jet 4 file that both other readers read back
// exactly: inline, one-page and chained long values, a password, encoded pages.
TEST_P(JetFixtures, TwoOtherReadersReturnExactlyTheBytesWritten)
{
    TempFolder temp;
    const JetBookContent& content = GetParam().content;
    const QString file = temp.file(QStringLiteral("old.gc"));
    ASSERT_TRUE(WriteJetBook(file, content));

    // mdb-tables -1 lists one table a line, in this order.
    EXPECT_EQ(run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file}), "yeshu\nbianji\ncheng\nswf\ntupian\n");
    EXPECT_EQ(exportedValues(file, QStringLiteral("tupian")), content.pages);
    // yeshu holds the last page's index, not the count: 20 pages give "19".
    EXPECT_EQ(exportedValues(file, QStringLiteral("yeshu")), QList<QByteArray>{QByteArray::number(content.pages.size() - 1)});
    EXPECT_EQ(exportedValues(file, QStringLiteral("bianji")), QList<QByteArray>{content.editLock.toUtf8()});
    EXPECT_EQ(exportedValues(file, QStringLiteral("cheng")), QList<QByteArray>{content.program});
    EXPECT_EQ(exportedValues(file, QStringLiteral("swf")), QList<QByteArray>{content.movie});

    const QJsonObject read = readWithMdbReader(file);
    const QJsonObject tables = read[QStringLiteral("tables")].toObject();
    // QJsonObject keeps its keys sorted, hence this order.
    EXPECT_EQ(tables.keys(), (QStringList{"bianji", "cheng", "swf", "tupian", "yeshu"}));
    QList<QByteArray> pages;
    for (const QJsonValue& row : tables[QStringLiteral("tupian")].toArray())
        pages.append(QByteArray::fromBase64(row.toObject()[QStringLiteral("tp")].toString().toLatin1()));
    EXPECT_EQ(pages, content.pages);
    EXPECT_EQ(tables[QStringLiteral("yeshu")].toArray().at(0).toObject()[QStringLiteral("ys1")].toInt(),
              content.pages.size() - 1);
    EXPECT_EQ(tables[QStringLiteral("bianji")].toArray().at(0).toObject()[QStringLiteral("bianji")].toString(),
              content.editLock);
    EXPECT_EQ(firstValue(tables, QStringLiteral("cheng")), content.program);
    EXPECT_EQ(firstValue(tables, QStringLiteral("swf")), content.movie);
    // The password comes as null exactly when none was set.
    EXPECT_EQ(read[QStringLiteral("password")].isNull(), content.password.isEmpty());
    EXPECT_EQ(read[QStringLiteral("password")].toString(), content.password);
}

JetBookContent withPassword()
{
    JetBookContent content = jetBookOf(20);
    content.password = QStringLiteral("oldbook");
    return content;
}

JetBookContent encoded()
{
    JetBookContent content = withPassword();
    // Encoded pages on top of the password.
    content.encodingKey = 0x5a17c3e9;
    return content;
}

JetBookContent pagesInRows()
{
    JetBookContent content = jetBookOf(3);
    content.pages[0] = "tiny";
    // With a 2000-byte inline limit the four-byte "tiny" page is the inline value the fixture kind
    // calls for.
    content.inlineLimit = 2000;
    return content;
}

INSTANTIATE_TEST_SUITE_P(Kinds, JetFixtures,
                         ::testing::Values(Fixture{"OnePage", jetBookOf(1)}, Fixture{"TwentyPages", jetBookOf(20)},
                                           Fixture{"ThreeHundredPages", jetBookOf(300)},
                                           Fixture{"InlineValues", pagesInRows()},
                                           Fixture{"Password", withPassword()}, Fixture{"Encoded", encoded()}),
                         [](const auto& info) { return std::string(info.param.name); });

QList<QByteArray> readAllPages(JetBook& book)
{
    QList<QByteArray> pages;
    QByteArray bytes;
    // Stops at the first result that is not Read, so an unreadable row ends the list too.
    while (book.readNextPage(bytes) == JetBook::PageRead::Read)
        pages.append(bytes);
    return pages;
}

TEST(JetBook, TellsAnOldBookByItsHeader)
{
    TempFolder temp;
    ASSERT_TRUE(WriteJetBook(temp.file(QStringLiteral("old.gc")), jetBookOf(1)));
    makeBook(temp.file(QStringLiteral("ours.gc")), 1);
    // Too short to be taken as an old book.
    temp.write(QStringLiteral("short.gc"), "\0\1\0\0Standard");

    EXPECT_TRUE(IsJetBookFile(temp.file(QStringLiteral("old.gc"))));
    EXPECT_FALSE(IsJetBookFile(temp.file(QStringLiteral("ours.gc"))));
    EXPECT_FALSE(IsJetBookFile(temp.file(QStringLiteral("short.gc"))));
    // A missing file gives false, not an error.
    EXPECT_FALSE(IsJetBookFile(temp.file(QStringLiteral("missing.gc"))));
}

TEST(JetBook, ReadsTheBookAndLeavesTheFileAsItWas)
{
    TempFolder temp;
    JetBookContent content = encoded();
    // 25 differs from the 20 rows, showing lastPage gives the stored value rather than a row
    // count.
    content.lastPage = 25;
    const QString file = temp.file(QStringLiteral("old.gc"));
    ASSERT_TRUE(WriteJetBook(file, content));
    const QByteArray before = temp.read(QStringLiteral("old.gc"));

    std::unique_ptr<JetBook> book;
    ASSERT_TRUE(JetBook::open(file, book));
    EXPECT_EQ(book->lastPage(), 25);
    EXPECT_EQ(book->editLock(), QStringLiteral("9999"));
    EXPECT_EQ(book->movie(), content.movie);
    EXPECT_EQ(readAllPages(*book), content.pages);
    QByteArray bytes;
    // Once End is returned, further reads give End again.
    EXPECT_EQ(book->readNextPage(bytes), JetBook::PageRead::End);
    // Destroys the reader before the file is compared with its bytes from before.
    book.reset();
    EXPECT_EQ(temp.read(QStringLiteral("old.gc")), before);
}

TEST(JetBook, AFileCutShortGivesTheRowsWhoseBytesAreGoneAsUnreadable)
{
    TempFolder temp;
    // Cutting three 4096-byte pages off the end.
    const QByteArray whole = JetBookBytes(jetBookOf(10));
    // The data pages come before the long values: cutting the end loses the last pages' bytes.
    temp.write(QStringLiteral("cut.gc"), whole.left(whole.size() - 3 * 4096));

    std::unique_ptr<JetBook> book;
    ASSERT_TRUE(JetBook::open(temp.file(QStringLiteral("cut.gc")), book));
    QList<JetBook::PageRead> reads;
    QByteArray bytes;
    for (JetBook::PageRead read; (read = book->readNextPage(bytes)) != JetBook::PageRead::End;)
        reads.append(read);
    // All 10 rows are still reported: the first read whole, the last unreadable.
    ASSERT_EQ(reads.size(), 10);
    EXPECT_EQ(reads.first(), JetBook::PageRead::Read);
    EXPECT_EQ(reads.last(), JetBook::PageRead::Unreadable);
}

TEST(JetBook, RefusesAFileThatIsNoOldBook)
{
    TempFolder temp;
    makeBook(temp.file(QStringLiteral("ours.gc")), 1);
    temp.write(QStringLiteral("half.gc"), JetBookBytes(jetBookOf(1)).left(1000));

    std::unique_ptr<JetBook> book;
    // A file of our own format and a truncated Jet file get different messages, the second naming
    // its size.
    EXPECT_EQ(JetBook::open(temp.file(QStringLiteral("ours.gc")), book).message(),
              QStringLiteral("打不开书本文件“%1”：它不是书本文件。").arg(temp.file(QStringLiteral("ours.gc"))));
    EXPECT_EQ(JetBook::open(temp.file(QStringLiteral("half.gc")), book).message(),
              QStringLiteral("书本文件“%1”已损坏：文件不完整（1000 字节）。").arg(temp.file(QStringLiteral("half.gc"))));
    // A refused open leaves the pointer empty.
    EXPECT_FALSE(book);
}

} // namespace
