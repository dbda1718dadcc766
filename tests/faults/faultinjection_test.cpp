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
#include <QProcess>
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/codepage.h"
#include "bookstore/pagefiles.h"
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

struct ChildRun {
    bool killed = false;
    int code = -1;
    QString err;
};

// Spread over 1 … calls, first and last included.
QList<long> pointsIn(long calls, int count)
{
    QList<long> points;
    for (int i = 0; i < count; ++i)
        points.append(1 + (calls - 1) * i / (count - 1));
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

    ChildRun folvenn(const QStringList& args, const QString& fault = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // In a sanitized build, leaks are the other tests' business: these runs end by the
        // hundred, and LeakSanitizer's exit-time scan now and then crashes under that load.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        if (!fault.isEmpty()) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FOLVENN_FAULT_SHIM));
            env.insert(QStringLiteral("FOLVENN_FAULT"), fault);
            // A sanitized build checks that its runtime is loaded first; the shim goes first.
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/folvenn"), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        ChildRun run;
        run.killed = p.exitStatus() == QProcess::CrashExit;
        run.code = p.exitCode();
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }

    // How many counted calls the command makes on a fresh copy of the book, and the book it
    // leaves behind.
    long countCalls(const QStringList& args, BookState& after)
    {
        resetBook();
        const QString countFile = temp.file(QStringLiteral("count"));
        const ChildRun run = folvenn(args, QStringLiteral("count:") + countFile);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        after = stateOf(book);
        resetBook();
        return temp.read(QStringLiteral("count")).trimmed().toLong();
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
        for (const char* input : {"book.gc", "pages", "story.txt", "count", "out", "home"})
            names.removeAll(QString::fromLatin1(input));
        return names;
    }

    QStringList packArgs() const { return {QStringLiteral("pack"), book, temp.file(QStringLiteral("pages"))}; }
    QStringList typesetArgs() const
    {
        return {QStringLiteral("typeset"), book, temp.file(QStringLiteral("story.txt")), QStringLiteral("--from-page"),
                QStringLiteral("0")};
    }

    // Kills the command at kPoints calls; each time the book holds the old or the new pages,
    // and the same command then runs to the end.
    void killAtEveryPoint(const QStringList& args)
    {
        const BookState before = stateOf(book);
        BookState after;
        const long calls = countCalls(args, after);
        ASSERT_GT(calls, kPoints);
        ASSERT_NE(after, before);
        int killed = 0, old = 0, saved = 0;
        for (long point : pointsIn(calls, kPoints)) {
            SCOPED_TRACE(QStringLiteral("killed at call %1 of %2").arg(point).arg(calls).toStdString());
            resetBook();
            const ChildRun run = folvenn(args, QStringLiteral("kill:%1").arg(point));
            killed += run.killed;
            const BookState now = stateOf(book);
            EXPECT_TRUE(now == before || now == after) << "a book that is neither the old nor the new one";
            old += now == before;
            saved += now == after;

            const ChildRun again = folvenn(args);
            EXPECT_EQ(again.code, 0) << again.err.toStdString();
            EXPECT_EQ(strayFiles(), QStringList());
        }
        EXPECT_GE(killed, kPoints - 2) << "the points lie within the run";
        EXPECT_GT(old, 0);
        EXPECT_GT(saved, 0);
        std::printf("%s: %d kills, %d left the old book, %d the new one, 0 lost\n", qPrintable(args[0]), killed,
                    old, saved);
    }

    // Fills the disk at points of the command; a run that fails says so and leaves the book as it
    // was and nothing that blocks the next run.
    void fillTheDiskAtPoints(const QStringList& args, bool inPlace)
    {
        const BookState before = stateOf(book);
        BookState after;
        const long calls = countCalls(args, after);
        int failed = 0;
        for (long point : pointsIn(calls, 12)) {
            SCOPED_TRACE(QStringLiteral("disk full from call %1 of %2").arg(point).arg(calls).toStdString());
            resetBook();
            const ChildRun run = folvenn(args, QStringLiteral("full:%1").arg(point));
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
        std::printf("%s: disk full at 12 points, %d failed with the old book kept, %d finished\n",
                    qPrintable(args[0]), failed, 12 - failed);
    }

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
        resetBook();
        QFile::remove(temp.file(QStringLiteral("count")));
        const ChildRun run = folvenn(c.args, QStringLiteral("trace:") + temp.file(QStringLiteral("count")));
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QList<QByteArray> calls = temp.read(QStringLiteral("count")).split('\n');
        const qsizetype change = calls.lastIndexOf(QByteArray(c.lastChange));
        ASSERT_GE(change, 0) << temp.read(QStringLiteral("count")).toStdString();
        EXPECT_TRUE(calls.mid(change).contains("sync folder")) << temp.read(QStringLiteral("count")).toStdString();
    }
}

TEST_F(FaultInjection, AWholeBookSaveKilledAnywhereLeavesTheOldOrTheNewBook)
{
    killAtEveryPoint(packArgs());
}

TEST_F(FaultInjection, AnInPlaceSaveKilledAnywhereLeavesTheOldOrTheNewBook)
{
    killAtEveryPoint(typesetArgs());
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
    const QStringList args = {QStringLiteral("extract"), book, temp.file(QStringLiteral("out"))};
    BookState unchanged;
    const long calls = countCalls(args, unchanged);
    int failed = 0;
    for (long point : pointsIn(calls, 8)) {
        SCOPED_TRACE(point);
        resetBook();
        const ChildRun run = folvenn(args, QStringLiteral("full:%1").arg(point));
        failed += run.code != 0;
        if (run.code != 0) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("磁盘已满"))) << run.err.toStdString();
        }
        EXPECT_EQ(temp.read(QStringLiteral("book.gc")), original);
    }
    EXPECT_GE(failed, 6);
}

} // namespace
