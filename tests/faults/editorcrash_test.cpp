// The page editor, in a process of its own (editchild), killed with SIGKILL at a random moment
// while it fills pages with colours, turns pages, sets the page count and saves. Its log tells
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
#include <QThread>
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
#include "tests/support/fakeservices.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

namespace {

constexpr int kLastPage = 7;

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

    // Runs editchild on a fresh book in folder, kills it killAfter ms after it shows the book
    // and checks what it left.
    void trial(const QString& folder, quint32 seed, int killAfter)
    {
        const QString book = folder + QStringLiteral("/book.gc");
        const QString logPath = folder + QStringLiteral("/edits.log");
        ASSERT_TRUE(QFile::copy(freshBook, book));
        killEditing(book, logPath, seed, killAfter);
        if (HasFatalFailure())
            return;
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

    static void killEditing(const QString& book, const QString& logPath, quint32 seed, int killAfter)
    {
        QProcess child;
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/editchild"),
                    {book, logPath, QString::number(seed)});
        while (!child.canReadLine()) {
            ASSERT_TRUE(child.waitForReadyRead(60000))
                << fileBytes(logPath).toStdString() << child.readAllStandardError().toStdString();
        }
        QThread::msleep(ulong(killAfter));
        ASSERT_EQ(child.state(), QProcess::Running)
            << "it ended by itself: " << fileBytes(logPath).right(300).toStdString()
            << child.readAllStandardError().toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(60000));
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
// each one's editing and moment of the kill.
TEST_F(EditorCrash, AKilledEditorLeavesTheLastSavedOrTheBeingSavedBookAndOffersBackWhatItWrote)
{
    const int trials = envNumber("FOLVENN_CRASH_TRIALS", 30);
    QRandomGenerator random(quint32(envNumber("FOLVENN_CRASH_SEED", 1)));
    for (int n = 0; n < trials; ++n) {
        const quint32 seed = random.generate();
        const int killAfter = 50 + int(random.bounded(750));
        SCOPED_TRACE(QStringLiteral("trial %1, seed %2, killed %3 ms after the book showed")
                         .arg(n)
                         .arg(seed)
                         .arg(killAfter)
                         .toStdString());
        const QString folder = temp.file(QStringLiteral("trial%1").arg(n));
        ASSERT_TRUE(QDir().mkpath(folder));
        trial(folder, seed, killAfter);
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
