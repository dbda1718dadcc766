// The page editor, in a process of its own (editchild), killed with SIGKILL at a random step
// while it fills pages with colours, turns pages, sets the page count and saves: just before
// one of its calls that change files in the book's folder or the work folder, counted by the
// fault shim, so that a busy machine kills it at the same steps as an idle one. Its log tells
// what it wrote. Each time the book must open and hold the pages of the last finished save, or
// those of the save the kill cut short; and the pages written since must be offered back, each
// in the colour last logged for it, as unsaved changes.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

#include "app/programwindows.h"
#include "app/startcommands.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/leftpages.h"
#include "editor/pageeditorwindow.h"
#include "platform/programend.h"
#include "tests/editor/editorfixture.h"
#include "tests/faults/faultenvironment.h"
#include "tests/support/fakeservices.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

namespace {

constexpr int kLastPage = 7;
// The first kill of a pair lands within this many calls after the editor shows the book:
// far enough for most runs to make saves of both kinds.
constexpr int kKillSpan = 600;

// Pages by their colours, page 0 first.
using Pages = QList<QColor>;

bool samePages(const Pages& a, const Pages& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameColour);
}

std::string describe(const Pages& pages)
{
    QStringList names;
    for (const QColor& colour : pages)
        names << colour.name();
    return names.join(QLatin1Char(' ')).toStdString();
}

// The colour in the middle of a page; invalid when it is no picture.
QColor colourOf(const QByteArray& jpeg)
{
    const QImage page = QImage::fromData(jpeg);
    return page.isNull() ? QColor() : page.pixelColor(page.width() / 2, page.height() / 2);
}

Pages bookPages(const QString& bookPath)
{
    Pages pages;
    std::unique_ptr<BookFile> book;
    const Status opened = BookFile::open(bookPath, DefaultBookPassword(), book);
    EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
    if (!opened)
        return pages;
    qint16 lastPage = -1;
    EXPECT_TRUE(book->readLastPage(lastPage).ok());
    EXPECT_TRUE(book->walkPages([&](int, const QByteArray& bytes) {
                        pages.append(colourOf(bytes));
                        return Status::Ok();
                    }).ok());
    EXPECT_EQ(pages.size(), lastPage + 1) << "the rows and the page count disagree";
    return pages;
}

Pages workPages(const BookSession& session)
{
    Pages pages;
    for (int page = 0; page <= session.lastPage(); ++page)
        pages.append(colourOf(fileBytes(session.pagePath(page))));
    return pages;
}

// What editchild's log says it wrote: the pages as they were at the last save and after the
// last command that ended, and what a command or a save the kill cut short was writing.
class EditLog {
public:
    explicit EditLog(const QByteArray& text)
    {
        for (int page = 0; page <= kLastPage; ++page) {
            now.append(pageColour(page));
            files_[page] = pristines_[page] = now.last();
        }
        saved = now;
        // A line the kill cut off has no line end.
        QList<QByteArray> lines = text.split('\n');
        lines.removeLast();
        for (const QByteArray& line : std::as_const(lines))
            read(QString::fromUtf8(line));
    }

    bool ready = false;
    QString failure;
    Pages saved;
    Pages now;
    // "saving" without "saved": the book may hold now.
    bool saveCutShort = false;
    // The save cut short rewrote the whole book rather than its changed pages in place.
    bool cutSaveWasWhole = false;
    // A fill or page count that started without ending: it was writing colour over first … last.
    struct Unfinished {
        int first = 0;
        int last = 0;
        QColor colour;
        bool setsCount = false;
    };
    std::optional<Unfinished> unfinished;
    int writes = 0;
    int saves = 0;

    // Whether the work folder may hold pages after the kill: the last page and every page as
    // now, or as the unfinished command was leaving them.
    bool mayHold(const Pages& pages) const
    {
        const int last = int(pages.size()) - 1;
        if (last != now.size() - 1 && !(unfinished && unfinished->setsCount && last == unfinished->last))
            return false;
        for (int page = 0; page <= last; ++page) {
            if (!sameColour(pages[page], leftColour(page)) &&
                !(unfinished && page >= unfinished->first && page <= unfinished->last &&
                  sameColour(pages[page], unfinished->colour)))
                return false;
        }
        return true;
    }

private:
    void read(const QString& line)
    {
        const QStringList words = line.split(QLatin1Char(' '));
        const QString& word = words.first();
        if (word == QLatin1String("ready")) {
            ready = true;
        } else if (word == QLatin1String("fill")) {
            const int page = words.value(1).toInt();
            unfinished = Unfinished{page, page, QColor(words.value(2)), false};
        } else if (word == QLatin1String("count")) {
            unfinished = Unfinished{0, words.value(1).toInt(), QColor(words.value(2)), true};
        } else if (word == QLatin1String("done")) {
            finish();
        } else if (word == QLatin1String("saving")) {
            saveCutShort = true;
            cutSaveWasWhole = std::count_if(changed_.begin(), changed_.end(), [&](int page) {
                                  return page < now.size();
                              }) * 2 > now.size();
        } else if (word == QLatin1String("saved")) {
            saved = now;
            saveCutShort = false;
            changed_.clear();
            ++saves;
        } else {
            failure = line;
        }
    }

    void finish()
    {
        if (!unfinished)
            return;
        const Unfinished& c = *unfinished;
        if (c.setsCount)
            now.resize(c.last + 1);
        for (int page = c.first; page <= c.last; ++page) {
            now[page] = files_[page] = c.colour;
            changed_.insert(page);
            if (c.setsCount)
                pristines_[page] = c.colour;
        }
        unfinished.reset();
        ++writes;
    }

    // What page holds as now, or, past now's last page, what an earlier page count left there:
    // its file, else its pristine copy, else a blank page (as recovery makes a missing page).
    QColor leftColour(int page) const
    {
        if (page < now.size())
            return now[page];
        return files_.value(page, pristines_.value(page, QColor(Qt::white)));
    }

    // Every page file and pristine copy the folder has held, past the last page too.
    QMap<int, QColor> files_;
    QMap<int, QColor> pristines_;
    // The pages written since the last save, as the editor counts them for its choice of save.
    QSet<int> changed_;
};

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

class EditorCrash : public ::testing::Test {
protected:
    EditorCrash()
    {
        SetProgramEndHandler([this] { ++programEnds; });
        makeColouredBook(freshBook, kLastPage);
    }
    ~EditorCrash() override { SetProgramEndHandler({}); }

    struct Figures {
        int trials = 0;
        int writes = 0; // fills and page counts that ended
        int saves = 0;
        int cutSavesInPlace = 0;
        int cutSavesWhole = 0;
        int cutSavesKept = 0; // the book held the pages being saved
        int cutWrites = 0;
        int offered = 0;
    };

    // Runs editchild on a fresh book in folder until the shim kills it just before its
    // killAt-th call there or in the work folder, listing its calls in trace if one is named,
    // and checks what it left.
    void trial(const QString& folder, quint32 seed, long killAt, const QString& trace = QString())
    {
        const QString book = folder + QStringLiteral("/book.gc");
        const QString logPath = folder + QStringLiteral("/edits.log");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(freshBook, book));
        QProcess child;
        startEditing(child, folder, seed, QStringLiteral("kill:%1").arg(killAt), trace);
        ASSERT_TRUE(child.waitForFinished(-1));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << "it ended by itself: " << fileBytes(logPath).right(300).toStdString()
            << child.readAllStandardError().toStdString();
        const EditLog log(fileBytes(logPath));
        ASSERT_TRUE(log.ready);
        ASSERT_TRUE(log.failure.isEmpty()) << log.failure.toStdString();
        count(log);

        const Pages inBook = bookPages(book);
        const bool asBeingSaved = log.saveCutShort && samePages(inBook, log.now);
        EXPECT_TRUE(samePages(inBook, log.saved) || asBeingSaved)
            << "the book holds " << describe(inBook) << "\nlast saved   " << describe(log.saved)
            << "\nbeing saved  " << (log.saveCutShort ? describe(log.now) : "none");
        figures.cutSavesKept += asBeingSaved && !samePages(log.now, log.saved);

        const std::optional<LeftPages> left = FindLeftPages(book);
        ASSERT_TRUE(left) << "the killed editor's pages are not found";
        EXPECT_TRUE(left->belongTo(book));

        InstallFakeServices();
        fakeMessages().answers = {QStringLiteral("恢复")};
        ProgramWindows windows;
        const StartOutcome opened = OpenBookForEditing(windows.session(), book);
        ASSERT_EQ(opened.next, StartOutcome::Next::ShowEditor) << opened.message.toStdString();
        windows.showPageEditor();
        PageEditorWindow* editor = windows.pageEditor();
        ASSERT_TRUE(editor);
        const Pages editing = workPages(windows.session());
        EXPECT_EQ(editor->model().lastPage(), editing.size() - 1);
        checkNothingStrayBeside(book);
        const int ends = programEnds;

        if (fakeMessages().asked.isEmpty()) {
            // Nothing was offered, so the pages left were the book's own: the book holds what
            // the editor had written.
            EXPECT_TRUE(log.mayHold(inBook)) << "unsaved pages were dropped: the book holds " << describe(inBook)
                                             << "\nthe editor had " << describe(log.now);
            EXPECT_TRUE(samePages(editing, inBook)) << describe(editing);
            click(*editor, "Command6");
            EXPECT_EQ(fakeMessages().asked, QStringList()) << "no unsaved changes to ask about";
            EXPECT_EQ(programEnds, ends + 1);
            return;
        }
        figures.offered++;
        EXPECT_EQ(fakeMessages().asked,
                  QStringList{QStringLiteral("书本“book.gc”上次没有保存就关闭了。要恢复没有保存的改动吗？")});
        EXPECT_EQ(left->lastPage, editing.size() - 1);
        EXPECT_TRUE(log.mayHold(editing)) << "the editor shows " << describe(editing) << "\nits log says "
                                          << describe(log.now);
        EXPECT_FALSE(samePages(editing, inBook)) << "offered pages that the book holds";

        // They are unsaved changes: leaving asks, and saving stores them.
        click(*editor, "Command6");
        EXPECT_EQ(fakeMessages().asked.value(1), QStringLiteral("书本有没有保存的改动，要保存吗？"));
        EXPECT_EQ(programEnds, ends);
        fakeMessages().shown.clear();
        click(*editor, "Command28");
        EXPECT_EQ(fakeMessages().shown, QStringList{QStringLiteral("保存完毕！")});
        EXPECT_TRUE(samePages(bookPages(book), editing));
    }

    // Starts editchild on the book in folder with the fault shim, which counts its calls on
    // that folder and on the work folder.
    static void startEditing(QProcess& child, const QString& folder, quint32 seed, const QString& fault,
                             const QString& trace)
    {
        const QString watched = QDir(folder).canonicalPath();
        child.setProcessEnvironment(FaultEnvironment({watched, watched + QStringLiteral("/dzs")}, fault, trace));
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/editchild"),
                    {folder + QStringLiteral("/book.gc"), folder + QStringLiteral("/edits.log"), QString::number(seed)});
    }

    // How many calls editchild makes until it shows the book: up to its log's first line. The
    // same fresh book makes the same start in every trial.
    long callsUntilReady()
    {
        const QString folder = temp.file(QStringLiteral("start"));
        const QString trace = temp.file(QStringLiteral("start.calls"));
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(QFile::copy(freshBook, folder + QStringLiteral("/book.gc")));
        QProcess child;
        startEditing(child, folder, 0, QString(), trace);
        while (!child.canReadLine()) {
            if (!child.waitForReadyRead(-1)) {
                ADD_FAILURE() << "editchild ended before it showed the book: "
                              << child.readAllStandardError().toStdString();
                return 0;
            }
        }
        child.kill();
        child.waitForFinished(-1);
        return fileBytes(trace).split('\n').indexOf("write edits.log") + 1;
    }

    // A call of a run that editchild's trace and log show, picked at random in a save (after
    // its "saving" line, up to and with its "saved" line): one that rewrote the whole book if
    // the run made any, as those come seldom, else one that stored pages in place. A run
    // without a save gives a call in a fill or a page count, else any after the log's first
    // line, else the call the run was killed at. The same seed runs through the same calls
    // again.
    static long pickCallInASave(const QByteArray& trace, const QByteArray& log, long killedAt,
                                QRandomGenerator& random)
    {
        const QList<QByteArray> logLines = log.split('\n');
        QList<QList<long>> wholeSaves, inPlaceSaves;
        QList<long> save, inWrite, all;
        bool whole = false;
        const auto endSave = [&] {
            if (!save.isEmpty())
                (whole ? wholeSaves : inPlaceSaves).append(save);
            save.clear();
            whole = false;
        };
        QByteArray lastLogged;
        int logged = 0;
        long call = 0;
        for (const QByteArray& line : trace.split('\n')) {
            if (line.isEmpty())
                continue;
            ++call;
            if (logged > 0)
                all.append(call);
            if (lastLogged == "saving") {
                save.append(call);
                whole = whole || line == "rename book.gc";
            } else if (lastLogged.startsWith("fill") || lastLogged.startsWith("count")) {
                inWrite.append(call);
            }
            // Each log line is written in one call.
            if (line == "write edits.log") {
                lastLogged = logLines.value(logged++);
                if (lastLogged != "saving")
                    endSave();
            }
        }
        endSave();
        const auto pick = [&](const QList<long>& calls) { return calls[random.bounded(int(calls.size()))]; };
        for (const QList<QList<long>>& saves : {wholeSaves, inPlaceSaves}) {
            if (!saves.isEmpty())
                return pick(saves[random.bounded(int(saves.size()))]);
        }
        return !inWrite.isEmpty() ? pick(inWrite) : !all.isEmpty() ? pick(all) : killedAt;
    }

    void count(const EditLog& log)
    {
        figures.trials++;
        figures.writes += log.writes;
        figures.saves += log.saves;
        figures.cutWrites += log.unfinished.has_value();
        if (log.saveCutShort)
            ++(log.cutSaveWasWhole ? figures.cutSavesWhole : figures.cutSavesInPlace);
    }

    // A copy or a journal a cut save left is gone once the book is open again: a journal with
    // pages to put back is replayed, one cut off before its header was written is removed.
    void checkNothingStrayBeside(const QString& book)
    {
        QStringList stray = QFileInfo(book).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const char* known : {"book.gc", "edits.log", "dzs", ".hidden"})
            stray.removeAll(QString::fromLatin1(known));
        EXPECT_EQ(stray, QStringList());
    }

    static void click(PageEditorWindow& editor, const char* button)
    {
        editor.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

    TempFolder temp;
    // Each trial edits a copy.
    const QString freshBook = temp.file(QStringLiteral("book.gc"));
    int programEnds = 0;
    Figures figures;
};

// FOLVENN_CRASH_TRIALS sets the number of trials and FOLVENN_CRASH_SEED the seed that picks
// their editing and the calls they are killed at. The trials go in pairs: an editing run killed
// at a random call, then the same run killed at a call in one of its saves, as its calls show.
TEST_F(EditorCrash, AKilledEditorLeavesTheLastSavedOrTheBeingSavedBookAndOffersBackWhatItWrote)
{
    const int trials = envNumber("FOLVENN_CRASH_TRIALS", 30);
    QRandomGenerator random(quint32(envNumber("FOLVENN_CRASH_SEED", 1)));
    const long ready = callsUntilReady();
    ASSERT_GT(ready, 0) << "no log line among the calls";
    quint32 seed = 0;
    long killAt = 0;
    for (int n = 0; n < trials; ++n) {
        const QString folder = temp.file(QStringLiteral("trial%1").arg(n));
        const QString trace = temp.file(QStringLiteral("trial%1.calls").arg(n));
        const bool first = n % 2 == 0;
        if (first) {
            seed = random.generate();
            killAt = ready + 1 + long(random.bounded(kKillSpan));
        } else {
            const QString before = temp.file(QStringLiteral("trial%1").arg(n - 1));
            killAt = pickCallInASave(fileBytes(before + QStringLiteral(".calls")),
                                     fileBytes(before + QStringLiteral("/edits.log")), killAt, random);
        }
        SCOPED_TRACE(QStringLiteral("trial %1, seed %2, killed before call %3, the %4th after the book showed")
                         .arg(n)
                         .arg(seed)
                         .arg(killAt)
                         .arg(killAt - ready)
                         .toStdString());
        trial(folder, seed, killAt, first ? trace : QString());
        if (HasFatalFailure())
            return;
    }
    std::printf("editor killed %d times after %d page writes and %d saves: %d kills in a save "
                "(%d in place, %d whole; %d left the pages being saved), %d in a page write, "
                "%d offered pages back\n",
                figures.trials, figures.writes, figures.saves, figures.cutSavesInPlace + figures.cutSavesWhole,
                figures.cutSavesInPlace, figures.cutSavesWhole, figures.cutSavesKept, figures.cutWrites,
                figures.offered);
    EXPECT_GT(figures.cutSavesInPlace + figures.cutSavesWhole, 0) << "no kill landed in a save";
}

} // namespace
