/*
 * Checks that JetBookProcess, which reads an old book in a separate process, gives the same last
 * page, edit lock, movie and row results as JetBook, and JetBook's message when it refuses a file.
 * It also checks the record stream that WriteJetBookRecords writes: TakeJetRecord takes records
 * one at a time from the front of a buffer and leaves a partial record in place.
 */
#include <QBuffer>
#include <gtest/gtest.h>

#include "bookstore/jetbook.h"
#include "bookstore/jetbookprocess.h"
#include "bookstore/jetstream.h"
#include "tests/bookstore/jetpages.h"
#include "tests/support/jetwriter.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

namespace {

// What a reader gives for each row of tupian, as pages read and "unreadable".
template <typename ReadNext>
QList<QByteArray> allRows(ReadNext readNext)
{
    // Rows that could not be read show as "unreadable", so two readers' lists compare position by
    // position.
    QList<QByteArray> rows;
    QByteArray bytes;
    for (JetBook::PageRead read; (read = readNext(bytes)) != JetBook::PageRead::End;)
        rows.append(read == JetBook::PageRead::Read ? bytes : QByteArray("unreadable"));
    return rows;
}

// The process hands on exactly what JetBook reads in the program's own process, a file cut
// short included.
TEST(JetBookProcess, GivesWhatJetBookReads)
{
    TempFolder temp;
    JetBookContent encoded = jetBookOf(12);
    encoded.encodingKey = 0x1234abcd;
    encoded.editLock = QStringLiteral("1111");
    // A last page of 20 over 12 rows.
    encoded.lastPage = 20;
    const QByteArray cut = JetBookBytes(jetBookOf(10));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"encoded", JetBookBytes(encoded)}, {"cut short", cut.left(cut.size() - 3 * 4096)}};
    for (const auto& c : cases) {
        temp.write(QStringLiteral("old.gc"), c.bytes);
        std::unique_ptr<JetBook> direct;
        std::unique_ptr<JetBookProcess> process;
        ASSERT_TRUE(JetBook::open(temp.file(QStringLiteral("old.gc")), direct)) << c.name;
        const Status opened = JetBookProcess::open(temp.file(QStringLiteral("old.gc")), process);
        ASSERT_TRUE(opened.ok()) << c.name << ": " << opened.message().toStdString();

        EXPECT_EQ(process->lastPage(), direct->lastPage()) << c.name;
        EXPECT_EQ(process->editLock(), direct->editLock()) << c.name;
        EXPECT_EQ(process->movie(), direct->movie()) << c.name;
        const QList<QByteArray> rows = allRows([&](QByteArray& bytes) {
            JetBook::PageRead read;
            // The bool tells whether the process delivered an answer; the page result comes back
            // through read.
            EXPECT_TRUE(process->readNextPage(bytes, read));
            return read;
        });
        EXPECT_EQ(rows, allRows([&](QByteArray& bytes) { return direct->readNextPage(bytes); })) << c.name;
        // Keeps the comparison from passing on two empty lists.
        EXPECT_FALSE(rows.isEmpty()) << c.name;
    }
}

TEST(JetBookProcess, AFileJetBookRefusesGivesJetBooksMessage)
{
    TempFolder temp;
    temp.write(QStringLiteral("half.gc"), JetBookBytes(jetBookOf(1)).left(1000));
    std::unique_ptr<JetBook> direct;
    std::unique_ptr<JetBookProcess> process;
    const Status refused = JetBook::open(temp.file(QStringLiteral("half.gc")), direct);

    ASSERT_FALSE(refused);
    // The refusal message passes through the process unchanged.
    EXPECT_EQ(JetBookProcess::open(temp.file(QStringLiteral("half.gc")), process).message(), refused.message());
    EXPECT_FALSE(process);
}

// A stream that stops anywhere, as when the process is killed, never gives a record it does
// not hold whole.
TEST(JetStream, RecordsComeOnlyWhole)
{
    TempFolder temp;
    temp.write(QStringLiteral("old.gc"), JetBookBytes(jetBookOf(2)));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteJetBookRecords(temp.file(QStringLiteral("old.gc")), out));
    const QByteArray stream = out.data();

    QList<JetRecord> kinds;
    QByteArray rest = stream;
    JetRecord kind;
    QByteArray bytes;
    // Each successful take removes that record from the front of rest.
    while (TakeJetRecord(rest, kind, bytes))
        kinds.append(kind);
    EXPECT_TRUE(rest.isEmpty());
    EXPECT_EQ(kinds, (QList<JetRecord>{JetRecord::LastPage, JetRecord::EditLock, JetRecord::Movie, JetRecord::Page,
                                       JetRecord::Page, JetRecord::End}));

    // Dropping the last byte leaves the End record incomplete.
    QByteArray cut = stream.left(stream.size() - 1);
    int whole = 0;
    while (TakeJetRecord(cut, kind, bytes))
        ++whole;
    // Every record but End is still taken.
    EXPECT_EQ(whole, kinds.size() - 1);
    // The End record fills the stream's last five bytes; with one dropped, its first four stay in
    // cut untaken.
    EXPECT_EQ(cut, stream.right(5).left(4));
}

} // namespace
