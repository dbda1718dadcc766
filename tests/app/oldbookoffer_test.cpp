/*
 * Checks how opening an old Jet book for editing, or for reading, offers to convert it into a new
 * book beside it, and what each answer and each kind of old book leads to. The fixture writes an
 * old book into a temporary folder. Each test queues the user's answer in the fake message service
 * before the call, then checks the questions asked, the outcome returned and the files left in the
 * folder. read() stands in for the reader with a callback that records the path it is handed
 * instead of showing anything.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "app/oldbookoffer.h"
#include "app/startcommands.h"
#include "bookstore/bookpassword.h"
#include "bookstore/booksession.h"
#include "bookstore/pagefiles.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/bookstore/jetpages.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

namespace {

// The exact question text: tests compare the asked list with it, so any change to the program's
// wording must be matched here.
const QString kOffer = QStringLiteral("这是旧版书本文件，要转换成新的书本文件吗？");

// An old Windows book "书/old.gc" of three pages, offered to 打开 and 看书.
class OldBookOffer : public ::testing::Test {
protected:
    OldBookOffer()
    {
        // The folder must exist before write() puts the old book into it.
        QDir().mkpath(temp.file(QStringLiteral("书")));
        write(jetBookOf(3));
    }
    void write(const JetBookContent& content)
    {
        // Kept so the converted book's pages can be compared with what was written.
        written = content;
        temp.write(QStringLiteral("书/old.gc"), JetBookBytes(content));
    }
    // The old book locked against editing.
    void writeLocked()
    {
        // Replaces the fixture's book with a two-page one that carries an edit lock.
        JetBookContent locked = jetBookOf(2);
        locked.editLock = QStringLiteral("1111");
        write(locked);
    }
    QString oldPath() const { return temp.file(QStringLiteral("书/old.gc")); }
    // The name a conversion gets when nothing already holds it; later names are numbered, as
    // TheNewBookTakesTheFirstFreeName shows.
    QString convertedPath() const { return temp.file(QStringLiteral("书/old 新.gc")); }
    // Hidden files are listed too, so a hidden file left behind by a declined or refused
    // conversion would break the single-entry comparisons.
    QStringList filesBesideIt() const { return QDir(temp.file(QStringLiteral("书"))).entryList(QDir::Files | QDir::Hidden); }
    QList<QByteArray> convertedPages() const
    {
        std::unique_ptr<BookFile> book;
        // Opened with an empty password. A failed open is recorded as a test failure and yields an
        // empty list, which also fails any page comparison.
        EXPECT_TRUE(BookFile::open(convertedPath(), BookPassword(), book).ok());
        return book ? storedPages(*book) : QList<QByteArray>();
    }
    // Queues the answer, then takes the reading path with a reader that records its path and
    // reports success, so a test can tell whether the reader was reached and with which file.
    StartOutcome read(const QString& answer)
    {
        fakeMessages().answers << answer;
        return ReadBookInReader(
            [this](const QString& path) {
                readPaths << path;
                return Status::Ok();
            },
            oldPath());
    }

    TempFolder temp;
    JetBookContent written;
    BookSession session;
    QStringList readPaths;
};

TEST_F(OldBookOffer, OpeningConvertsTheBookBesideItAndEditsTheNewOne)
{
    // Captured before the conversion so the test can show the old book is left byte for byte as it
    // was.
    const QByteArray old = temp.read(QStringLiteral("书/old.gc"));
    fakeMessages().answers << QStringLiteral("转换");
    const StartOutcome outcome = OpenBookForEditing(session, oldPath());

    EXPECT_EQ(fakeMessages().asked, QStringList{kOffer});
    ASSERT_EQ(outcome.next, StartOutcome::Next::ShowEditor) << outcome.message.toStdString();
    EXPECT_EQ(session.bookPath(), convertedPath());
    EXPECT_EQ(convertedPages(), written.pages);
    EXPECT_EQ(temp.read(QStringLiteral("书/old.gc")), old);
    session.close();
}

TEST_F(OldBookOffer, DecliningOpensAndWritesNothing)
{
    // The editing attempt runs in its own lambda so that its answer is queued just before its
    // call. Both declines ask the same question, which gives two entries in asked.
    const StartOutcome outcome = [&] {
        fakeMessages().answers << QStringLiteral("取消");
        return OpenBookForEditing(session, oldPath());
    }();
    const StartOutcome reading = read(QStringLiteral("取消"));

    EXPECT_EQ(fakeMessages().asked, (QStringList{kOffer, kOffer}));
    EXPECT_EQ(outcome.next, StartOutcome::Next::Stay);
    EXPECT_TRUE(outcome.message.isEmpty());
    EXPECT_EQ(reading.next, StartOutcome::Next::Stay);
    EXPECT_TRUE(reading.message.isEmpty());
    EXPECT_FALSE(session.hasBook());
    EXPECT_TRUE(readPaths.isEmpty());
    EXPECT_EQ(filesBesideIt(), QStringList{"old.gc"});
}

TEST_F(OldBookOffer, ALockedBookIsRefusedForEditingBeforeAnyOffer)
{
    // No answer is queued: the lock must be refused before any question, so asked stays empty.
    writeLocked();
    const StartOutcome outcome = OpenBookForEditing(session, oldPath());

    EXPECT_TRUE(fakeMessages().asked.isEmpty());
    EXPECT_EQ(outcome.next, StartOutcome::Next::Stay);
    EXPECT_EQ(outcome.message, QStringLiteral("该书不允许编辑!"));
    EXPECT_FALSE(session.hasBook());
    EXPECT_EQ(filesBesideIt(), QStringList{"old.gc"});
}

TEST_F(OldBookOffer, ReadingConvertsEvenALockedBookAndReadsTheNewOne)
{
    writeLocked();
    const StartOutcome outcome = read(QStringLiteral("转换"));

    EXPECT_EQ(fakeMessages().asked, QStringList{kOffer});
    EXPECT_EQ(outcome.next, StartOutcome::Next::ReaderShown);
    EXPECT_EQ(readPaths, QStringList{convertedPath()});
    EXPECT_EQ(convertedPages(), written.pages);
}

TEST_F(OldBookOffer, TheNewBookTakesTheFirstFreeName)
{
    // Placeholder bytes take the first two names, so the path has to reach the number 3. The last
    // check shows the taken file was not overwritten.
    temp.write(QStringLiteral("书/old 新.gc"), "taken");
    temp.write(QStringLiteral("书/old 新2.gc"), "taken");

    EXPECT_EQ(ConvertedBookPath(oldPath()), temp.file(QStringLiteral("书/old 新3.gc")));
    read(QStringLiteral("转换"));
    EXPECT_EQ(readPaths, QStringList{temp.file(QStringLiteral("书/old 新3.gc"))});
    EXPECT_EQ(temp.read(QStringLiteral("书/old 新.gc")), "taken");
}

TEST_F(OldBookOffer, WhatTheConversionFoundDamagedIsShown)
{
    JetBookContent shortBook = jetBookOf(2);
    // The book claims pages up to 3 but stores only two, so the message names pages 2 and 3 as
    // missing and the converted page 3 is the blank page.
    shortBook.lastPage = 3;
    write(shortBook);
    read(QStringLiteral("转换"));

    EXPECT_EQ(fakeMessages().shown,
              QStringList{QStringLiteral("书本文件已损坏：只存有 2 页，缺少的第 2、3 页已换成空白页。")});
    EXPECT_EQ(convertedPages().value(3), BlankPageJpeg());
}

// A book whose movie is a chain of long-value pages that never ends keeps the Jet library busy
// for ever: the program says so instead, for editing before any offer, and writes nothing.
TEST_F(OldBookOffer, ABookThatWouldRunAwayIsRefusedInAMessage)
{
    JetBookContent looping = jetBookOf(2);
    looping.loopingChains = true;
    looping.chainLinkBytes = 1;
    write(looping);
    // Lowers the CPU-time limit that this variable sets to 2 seconds, so the looping book is given
    // up quickly. It is unset right after both calls so later tests don't inherit it.
    qputenv("FOLVENN_OLD_BOOK_CPU_SECONDS", "2");
    const StartOutcome editing = OpenBookForEditing(session, oldPath());
    // Copied before read() adds its own question, so the editing path can be shown to have asked
    // nothing.
    const QStringList askedForEditing = fakeMessages().asked;
    const StartOutcome reading = read(QStringLiteral("转换"));
    qunsetenv("FOLVENN_OLD_BOOK_CPU_SECONDS");

    const QString damaged = QStringLiteral("这个旧版书本文件已损坏，不能转换");
    EXPECT_TRUE(askedForEditing.isEmpty());
    EXPECT_EQ(editing.next, StartOutcome::Next::Stay);
    EXPECT_EQ(editing.message, damaged);
    // Reading still asks first; the refusal comes only after the user agrees to convert.
    EXPECT_EQ(fakeMessages().asked, QStringList{kOffer});
    EXPECT_EQ(reading.next, StartOutcome::Next::Stay);
    EXPECT_EQ(reading.message, damaged);
    EXPECT_FALSE(session.hasBook());
    EXPECT_TRUE(readPaths.isEmpty());
    EXPECT_EQ(filesBesideIt(), QStringList{"old.gc"});
}

TEST_F(OldBookOffer, BooksOfOursAreOpenedWithoutAnOffer)
{
    makeBook(temp.file(QStringLiteral("书/ours.gc")), 1);
    QString path = temp.file(QStringLiteral("书/ours.gc"));

    // No value means the file is not taken for an old book. The next checks show the path given is
    // left as it was and no question is asked.
    EXPECT_FALSE(OfferOldBookConversion(path, OldBookUse::Reading).has_value());
    EXPECT_EQ(path, temp.file(QStringLiteral("书/ours.gc")));
    EXPECT_TRUE(fakeMessages().asked.isEmpty());
}

} // namespace
