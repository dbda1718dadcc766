// The real program, killed or given a full disk at chosen file-system calls while it saves a
// book: as a whole new copy (pack) and page by page in place (typeset), and while it extracts
// one. Every time the book must open and hold its old pages or its new ones, byte for byte,
// and nothing left behind may block the next run.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/codepage.h"
#include "bookstore/pagefiles.h"
#include "tests/faults/faultenvironment.h"
#include "tests/support/tempfolder.h"

namespace {

constexpr int kLastPage = 7;
constexpr int kPoints = 24;

// What a book holds that a save changes.
struct BookState {
    qint16 lastPage = -1;
    QList<QByteArray> pages;
    bool operator==(const BookState&) const = default;
};

BookState stateOf(const QString& path)
{
    BookState state;
    std::unique_ptr<BookFile> book;
    const Status opened = BookFile::open(path, DefaultBookPassword(), book);
    EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
    if (!opened)
        return state;
    EXPECT_TRUE(book->readLastPage(state.lastPage).ok());
    EXPECT_TRUE(book->walkPages([&](int, const QByteArray& bytes) {
                        state.pages.append(QByteArray(bytes.constData(), bytes.size()));  // a view until then
                        return Status::Ok();
                    }).ok());
    return state;
}

// Noise does not compress: about 150 KB of JPEG.
QByteArray noisyJpeg(int seed)
{
    QImage page(400, 300, QImage::Format_RGB32);
    quint32 state = 2654435761u * quint32(seed + 1);
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            page.setPixel(x, y, state >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPG");
    return bytes;
}

// The files in folder and what they hold.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(folder + QLatin1Char('/') + name);
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not a file)");
    }
    return files;
}

// The number of the last write among calls, counted from 1; 0 when there is none.
long lastWriteIn(const QList<QByteArray>& calls)
{
    long last = 0;
    for (long n = 1; n <= calls.size(); ++n)
        last = calls[n - 1].startsWith("write ") ? n : last;
    return last;
}

struct ChildRun {
    bool killed = false;
    int code = -1;
    QString err;
};

// count points spread over 1 … last, both included, and the must points; in order, once each.
QList<long> pointsIn(long last, int count, const QList<long>& must = {})
{
    QList<long> points = must;
    for (int i = 0; i < count; ++i)
        points.append(count > 1 ? 1 + (last - 1) * i / (count - 1) : 1);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

class FaultInjection : public ::testing::Test {
protected:
    FaultInjection()
    {
        std::unique_ptr<BookFile> file;
        EXPECT_TRUE(BookFile::create(book, DefaultBookPassword(), file).ok());
        EXPECT_TRUE(file->savePages(kLastPage, [](int, QByteArray& bytes) {
                            bytes = BlankPageJpeg();
                            return Status::Ok();
                        }).ok());
        file.reset();
        original = temp.read(QStringLiteral("book.gc"));
        // pack stores more pages than the book has, each a picture of its own, large enough
        // that the save takes many writes.
        for (int page = 0; page <= kLastPage + 12; ++page)
            temp.write(QStringLiteral("pages/ye%1.jpg").arg(page), noisyJpeg(page));
        QStringList lines;
        for (int n = 1; n <= 60; ++n)
            lines << QStringLiteral("第%1行 the quick brown fox").arg(n);
        temp.write(QStringLiteral("story.txt"), EncodeText(lines.join(QStringLiteral("\r\n"))));
    }

    // The book's folder as the system names it, which is how the shim sees it.
    QString bookFolder() const { return QDir(temp.path()).canonicalPath(); }

    // Runs the program to its end, however long a busy machine makes that.
    ChildRun folvenn(const QStringList& args, const QProcessEnvironment& env = PlainEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/folvenn"), args);
        EXPECT_TRUE(p.waitForFinished(-1));
        ChildRun run;
        run.killed = p.exitStatus() == QProcess::CrashExit;
        run.code = p.exitCode();
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }

    // With the shim counting the calls on the files right in folder, the book's unless named.
    QProcessEnvironment shimmed(const QString& fault, const QString& trace = QString(),
                                const QString& folder = QString()) const
    {
        return FaultEnvironment({folder.isEmpty() ? bookFolder() : folder}, fault, trace);
    }

    // The calls the command makes on the files right in folder, one a line as the shim traces
    // them, when it runs to its end on a fresh copy of the book; and the book it leaves.
    QList<QByteArray> traceCalls(const QStringList& args, BookState& after, const QString& folder = QString())
    {
        resetBook();
        const QString trace = traces.filePath(QStringLiteral("calls%1").arg(++traced));
        const ChildRun run = folvenn(args, shimmed(QString(), trace, folder));
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        after = stateOf(book);
        resetBook();
        QFile file(trace);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> calls = file.readAll().split('\n');
        calls.removeLast();
        return calls;
    }

    void resetBook()
    {
        temp.write(QStringLiteral("book.gc"), original);
        QDir(temp.file(QStringLiteral("out"))).removeRecursively();
    }

    // Everything in the book's folder but the inputs: nothing may stay after a finished run.
    QStringList strayFiles() const
    {
        QStringList names = QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const char* input : {"book.gc", "pages", "story.txt", "out", "home"})
            names.removeAll(QString::fromLatin1(input));
        return names;
    }

    QStringList packArgs() const { return {QStringLiteral("pack"), book, temp.file(QStringLiteral("pages"))}; }
    QStringList typesetArgs() const
    {
        return {QStringLiteral("typeset"), book, temp.file(QStringLiteral("story.txt")), QStringLiteral("--from-page"),
                QStringLiteral("0")};
    }

    // Kills the command just before kPoints of its calls on the book's folder, among them the
    // call that commits the save and the one after it. Killed up to the commit, the book holds
    // the old pages; killed after it, the new ones; and the same command then runs to the end.
    void killAtPoints(const QStringList& args, const QByteArray& commit)
    {
        const BookState before = stateOf(book);
        BookState after;
        const QList<QByteArray> calls = traceCalls(args, after);
        ASSERT_NE(after, before);
        const long commitCall = calls.lastIndexOf(commit) + 1;
        ASSERT_GT(commitCall, 0) << calls.join('\n').toStdString();
        ASSERT_LT(commitCall, calls.size()) << "the folder is written to disk after the commit";
        int old = 0, saved = 0;
        for (long point : pointsIn(calls.size(), kPoints, {commitCall, commitCall + 1})) {
            SCOPED_TRACE(QStringLiteral("killed before call %1 of %2, \"%3\"; the commit is call %4")
                             .arg(point)
                             .arg(calls.size())
                             .arg(QString::fromUtf8(calls[point - 1]))
                             .arg(commitCall)
                             .toStdString());
            resetBook();
            const ChildRun run = folvenn(args, shimmed(QStringLiteral("kill:%1").arg(point)));
            EXPECT_TRUE(run.killed) << run.err.toStdString();
            const bool committed = point > commitCall;
            EXPECT_EQ(stateOf(book), committed ? after : before)
                << (committed ? "the save was committed, yet the book is not the new one"
                              : "the save was not committed, yet the book is not the old one");
            ++(committed ? saved : old);

            const ChildRun again = folvenn(args);
            EXPECT_EQ(again.code, 0) << again.err.toStdString();
            EXPECT_EQ(strayFiles(), QStringList());
        }
        std::printf("%s: %d kills, %d before the commit left the old book, %d after it the new one\n",
                    qPrintable(args[0]), old + saved, old, saved);
    }

    // Fills the disk at points of the command; a run that fails says so and leaves the book as it
    // was and nothing that blocks the next run.
    void fillTheDiskAtPoints(const QStringList& args, bool inPlace)
    {
        const BookState before = stateOf(book);
        BookState after;
        const QList<QByteArray> calls = traceCalls(args, after);
        const QList<long> points = pointsIn(calls.size(), 12);
        int failed = 0;
        for (long point : points) {
            SCOPED_TRACE(QStringLiteral("disk full from call %1 of %2").arg(point).arg(calls.size()).toStdString());
            resetBook();
            const ChildRun run = folvenn(args, shimmed(QStringLiteral("full:%1").arg(point)));
            EXPECT_FALSE(run.killed);
            if (run.code == 0) {
                EXPECT_EQ(stateOf(book), after);
                continue;
            }
            ++failed;
            EXPECT_TRUE(run.err.contains(QStringLiteral("磁盘已满"))) << run.err.toStdString();
            EXPECT_EQ(run.err.count(QStringLiteral("folvenn: ")), 1) << run.err.toStdString();
            // Restored pages are encrypted afresh, so a book saved in place holds its old
            // content in new bytes; a whole-book save never touched the book.
            if (!inPlace) {
                EXPECT_EQ(temp.read(QStringLiteral("book.gc")), original);
            }
            EXPECT_EQ(strayFiles(), QStringList()) << "a journal, a copy or a work folder was left";
            EXPECT_EQ(stateOf(book), before);
            const ChildRun again = folvenn(args);
            EXPECT_EQ(again.code, 0) << again.err.toStdString();
        }
        EXPECT_GE(failed, 6);
        std::printf("%s: disk full at %d points, %d failed with the old book kept, %d finished\n",
                    qPrintable(args[0]), int(points.size()), failed, int(points.size()) - failed);
    }

    // The shim's traces, outside the folders it watches.
    QTemporaryDir traces;
    int traced = 0;
    TempFolder temp;
    QString book = temp.file(QStringLiteral("book.gc"));
    QByteArray original;
};

// A save reported as done survives a power cut only if the folder's new entries reach the
// disk: after the copy is renamed over the book, and after the journal of an in-place save
// is deleted (else the journal could come back and undo the save).
TEST_F(FaultInjection, ASaveSyncsTheFolderAfterItsLastChangeToIt)
{
    const struct {
        QStringList args;
        const char* lastChange;
    } cases[] = {{packArgs(), "rename book.gc"}, {typesetArgs(), "unlink book.gc-journal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastChange);
        BookState after;
        const QList<QByteArray> calls = traceCalls(c.args, after);
        const qsizetype change = calls.lastIndexOf(QByteArray(c.lastChange));
        ASSERT_GE(change, 0) << calls.join('\n').toStdString();
        EXPECT_TRUE(calls.mid(change).contains("sync (folder)")) << calls.join('\n').toStdString();
    }
}

// Each file a command leaves reaches the disk before it takes its name, and the folder holding
// that name after: its bytes, and every folder written below, are synced before any rename, and
// each folder changed is synced after its last change. The whole book folder is watched, the
// folders below it included.
TEST_F(FaultInjection, EveryOutputSyncsItsFilesBeforeTheirRenameAndTheFolderAfter)
{
    const QString folder = bookFolder();
    const struct {
        QStringList args;
        const char* placed;  // the rename that puts the output in place
    } cases[] = {
        {{QStringLiteral("export-pdf"), book, folder + QStringLiteral("/书.pdf")}, "书.pdf"},
        {{QStringLiteral("export-html"), book, folder + QStringLiteral("/网页")}, "网页"},
        {{QStringLiteral("publish"), book, folder + QStringLiteral("/出版"), QStringLiteral("--name"), QStringLiteral("书")},
         "出版/书.gc"},
        {{QStringLiteral("new"), folder + QStringLiteral("/新书")}, "新书.gc"},
        {packArgs(), "book.gc"},
    };
    const auto listed = [](const QSet<QByteArray>& names) { return QList(names.begin(), names.end()).join(", ").toStdString(); };
    const auto folderOf = [](const QByteArray& name) {
        const qsizetype slash = name.lastIndexOf('/');
        return slash < 0 ? QByteArray("(folder)") : name.left(slash);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0].toStdString());
        BookState after;
        const QList<QByteArray> calls = traceCalls(c.args, after, folder + QStringLiteral("/**"));
        const std::string trace = calls.join('\n').toStdString();
        ASSERT_TRUE(calls.contains(QByteArray("rename ") + c.placed)) << trace;
        QSet<QByteArray> unsynced, changedFolders;
        for (const QByteArray& call : calls) {
            const QByteArray what = call.left(call.indexOf(' ')), name = call.mid(call.indexOf(' ') + 1);
            if (what == "write") {
                unsynced.insert(name);
                if (name.contains('/'))
                    changedFolders.insert(folderOf(name));
            } else if (what == "sync") {
                unsynced.remove(name);
                changedFolders.remove(name);
            } else if (what == "rename" || what == "unlink") {
                if (what == "rename") {
                    EXPECT_TRUE(unsynced.isEmpty()) << call.toStdString() << " before a sync of " << listed(unsynced);
                }
                unsynced.remove(name);
                changedFolders.insert(folderOf(name));
            }
        }
        EXPECT_TRUE(unsynced.isEmpty()) << "never synced: " << listed(unsynced) << "\n" << trace;
        EXPECT_TRUE(changedFolders.isEmpty()) << "not synced after their last change: " << listed(changedFolders) << "\n"
                                              << trace;
    }
}

TEST_F(FaultInjection, AWholeBookSaveKilledAnywhereLeavesTheOldOrTheNewBook)
{
    killAtPoints(packArgs(), "rename book.gc");
}

TEST_F(FaultInjection, AnInPlaceSaveKilledAnywhereLeavesTheOldOrTheNewBook)
{
    killAtPoints(typesetArgs(), "unlink book.gc-journal");
}

TEST_F(FaultInjection, AWholeBookSaveOnAFullDiskKeepsTheBookAndSaysWhy)
{
    fillTheDiskAtPoints(packArgs(), false);
}

TEST_F(FaultInjection, AnInPlaceSaveOnAFullDiskKeepsTheBookAndSaysWhy)
{
    fillTheDiskAtPoints(typesetArgs(), true);
}

TEST_F(FaultInjection, AnExtractionOnAFullDiskSaysWhyAndLeavesTheBookAlone)
{
    // The pages are written in a hidden folder beside out first.
    const QString watched = bookFolder() + QStringLiteral("/**");
    const QStringList args = {QStringLiteral("extract"), book, bookFolder() + QStringLiteral("/out")};
    BookState unchanged;
    const QList<QByteArray> calls = traceCalls(args, unchanged, watched);
    int failed = 0;
    for (long point : pointsIn(lastWriteIn(calls), 8)) {
        SCOPED_TRACE(point);
        resetBook();
        const ChildRun run = folvenn(args, shimmed(QStringLiteral("full:%1").arg(point), QString(), watched));
        failed += run.code != 0;
        if (run.code != 0) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("磁盘已满"))) << run.err.toStdString();
        }
        EXPECT_EQ(temp.read(QStringLiteral("book.gc")), original);
    }
    EXPECT_GE(failed, 6);
}

// An extraction over an earlier one of a longer book of other pages: full from a call up to its
// last page write, it fails and the folder holds the earlier pages; full only after that, it
// holds the new pages and none of the earlier ones. Never some of each, and nothing hidden stays
// beside the folder.
TEST_F(FaultInjection, AnExtractionOnAFullDiskNeverMixesTwoBooksInOneFolder)
{
    const QString out = bookFolder() + QStringLiteral("/extracted");
    const QStringList args = {QStringLiteral("extract"), book, out};
    ASSERT_EQ(folvenn(packArgs()).code, 0);
    ASSERT_EQ(folvenn(args).code, 0);
    const QMap<QString, QByteArray> earlier = filesIn(out);
    const auto putBackEarlier = [&] {
        QDir(out).removeRecursively();
        for (auto file = earlier.begin(); file != earlier.end(); ++file)
            temp.write(QStringLiteral("extracted/") + file.key(), file.value());
    };
    putBackEarlier();
    BookState unchanged;
    const QList<QByteArray> calls = traceCalls(args, unchanged, bookFolder() + QStringLiteral("/**"));
    const QMap<QString, QByteArray> extracted = filesIn(out);
    ASSERT_EQ(extracted.size(), kLastPage + 1);
    ASSERT_GT(earlier.size(), extracted.size());
    const long lastWrite = lastWriteIn(calls);
    ASSERT_GT(lastWrite, 0) << calls.join('\n').toStdString();

    int failed = 0;
    for (long point : pointsIn(lastWrite, 8, pointsIn(calls.size(), 6, {lastWrite + 1}))) {
        SCOPED_TRACE(QStringLiteral("disk full from call %1 of %2; the last write is call %3")
                         .arg(point)
                         .arg(calls.size())
                         .arg(lastWrite)
                         .toStdString());
        putBackEarlier();
        const ChildRun run = folvenn(args, shimmed(QStringLiteral("full:%1").arg(point), QString(), bookFolder() + QStringLiteral("/**")));
        EXPECT_FALSE(run.killed);
        const bool fails = point <= lastWrite;
        EXPECT_EQ(run.code, fails ? 1 : 0) << run.err.toStdString();
        if (fails) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("磁盘已满"))) << run.err.toStdString();
            EXPECT_FALSE(run.err.contains(QStringLiteral("/."))) << "names the hidden folder: " << run.err.toStdString();
        }
        failed += fails;
        EXPECT_TRUE(filesIn(out) == (fails ? earlier : extracted))
            << (fails ? "a failed extraction changed the earlier one" : "the extraction is not the book's pages alone");
        EXPECT_EQ(strayFiles(), QStringList{QStringLiteral("extracted")});
    }
    EXPECT_GE(failed, 6);
}

} // namespace
