// Two programs writing one book: the second is refused at once, says what holds the book and
// changes nothing, and the first one's work all reaches the book. The first is stopped at a
// counted call while it holds the book, so the overlap does not depend on timing.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <csignal>
#include <gtest/gtest.h>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/booksession.h"
#include "bookstore/codepage.h"
#include "bookstore/pagefiles.h"
#include "tests/faults/faultenvironment.h"
#include "tests/support/eventually.h"
#include "tests/support/tempfolder.h"

namespace {

constexpr int kLastPage = 5;

struct Finished {
    int code = -1;
    QString err;
};

QList<QByteArray> pagesOf(const QString& path)
{
    QList<QByteArray> pages;
    std::unique_ptr<BookFile> book;
    EXPECT_TRUE(BookFile::open(path, DefaultBookPassword(), book).ok());
    if (book) {
        EXPECT_TRUE(book->walkPages([&](int, const QByteArray& bytes) {
                            pages.append(QByteArray(bytes.constData(), bytes.size()));
                            return Status::Ok();
                        }).ok());
    }
    return pages;
}

// The process is stopped (state T in /proc/PID/stat) or gone.
bool stoppedOrGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "T";
}

class TwoWriters : public ::testing::Test {
protected:
    TwoWriters()
    {
        std::unique_ptr<BookFile> file;
        EXPECT_TRUE(BookFile::create(bookPath(), DefaultBookPassword(), file).ok());
        EXPECT_TRUE(file->savePages(kLastPage, [](int, QByteArray& bytes) {
                            bytes = BlankPageJpeg();
                            return Status::Ok();
                        }).ok());
        for (int page = 0; page <= kLastPage + 3; ++page)
            temp.write(QStringLiteral("pages/ye%1.jpg").arg(page), BlankPageJpeg());
        QStringList lines;
        for (int n = 1; n <= 30; ++n)
            lines << QStringLiteral("第%1行").arg(n);
        temp.write(QStringLiteral("story.txt"), EncodeText(lines.join(QStringLiteral("\r\n"))));
    }
    ~TwoWriters() override
    {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished(-1);
        }
    }

    QString bookPath() const { return temp.file(QStringLiteral("book.gc")); }
    QString program() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/folvenn"); }
    QStringList typesetArgs() const { return {"typeset", bookPath(), temp.file("story.txt"), "--from-page", "1"}; }
    QStringList packArgs() const { return {"pack", bookPath(), temp.file("pages")}; }

    // Starts the first writer and waits, however long that takes, until the shim has stopped
    // it at its first change in the book's folder: it holds the book by then.
    void startStopped(const QStringList& args)
    {
        first.setProcessEnvironment(FaultEnvironment({QDir(temp.path()).canonicalPath()}, QStringLiteral("stop:1")));
        first.start(program(), args);
        ASSERT_TRUE(first.waitForStarted(-1));
        WaitUntil([&] { return stoppedOrGone(first.processId()); });
        ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    }

    Finished goOn()
    {
        ::kill(pid_t(first.processId()), SIGCONT);
        EXPECT_TRUE(first.waitForFinished(-1));
        return {first.exitCode(), QString::fromUtf8(first.readAllStandardError())};
    }

    Finished run(const QStringList& args)
    {
        QProcess second;
        second.setProcessEnvironment(PlainEnvironment());
        second.start(program(), args);
        EXPECT_TRUE(second.waitForFinished(-1));
        return {second.exitCode(), QString::fromUtf8(second.readAllStandardError())};
    }

    TempFolder temp;
    QProcess first;
};

} // namespace

TEST_F(TwoWriters, PackWhileTypesetRunsIsRefusedAndTheTypesetPagesStay)
{
    // The same typesetting on a copy, alone: what the book must hold in the end.
    QDir().mkpath(temp.file(QStringLiteral("alone")));
    ASSERT_TRUE(QFile::copy(bookPath(), temp.file(QStringLiteral("alone/book.gc"))));
    QStringList alone = typesetArgs();
    alone[1] = temp.file(QStringLiteral("alone/book.gc"));
    ASSERT_EQ(run(alone).code, 0);
    const QList<QByteArray> typesetAlone = pagesOf(alone[1]);
    ASSERT_NE(typesetAlone, pagesOf(bookPath()));

    startStopped(typesetArgs());
    const QByteArray held = temp.read(QStringLiteral("book.gc"));
    const Finished pack = run(packArgs());
    EXPECT_NE(pack.code, 0);
    EXPECT_TRUE(pack.err.contains(QStringLiteral("《book》正在排版（folvenn typeset）"))) << pack.err.toStdString();
    EXPECT_EQ(temp.read(QStringLiteral("book.gc")), held);

    const Finished typeset = goOn();
    ASSERT_EQ(typeset.code, 0) << typeset.err.toStdString();
    EXPECT_EQ(pagesOf(bookPath()), typesetAlone);
}

TEST_F(TwoWriters, TypesetAndPublishWhilePackRunsAreRefusedAndThePackedPagesStay)
{
    startStopped(packArgs());
    const QByteArray held = temp.read(QStringLiteral("book.gc"));

    const Finished typeset = run(typesetArgs());
    EXPECT_NE(typeset.code, 0);
    EXPECT_TRUE(typeset.err.contains(QStringLiteral("正在存入页面（folvenn pack）"))) << typeset.err.toStdString();
    const Finished publish = run({"publish", bookPath(), temp.file("out"), "--name", "书"});
    EXPECT_NE(publish.code, 0);
    EXPECT_TRUE(publish.err.contains(QStringLiteral("正在存入页面"))) << publish.err.toStdString();
    EXPECT_FALSE(QFile::exists(temp.file("out/书.gc")));
    EXPECT_EQ(temp.read(QStringLiteral("book.gc")), held);
    EXPECT_FALSE(QFile::exists(temp.file("dzs"))) << "the refused typeset made no work folder";

    const Finished pack = goOn();
    ASSERT_EQ(pack.code, 0) << pack.err.toStdString();
    EXPECT_EQ(pagesOf(bookPath()).size(), kLastPage + 4);
}

// The editor holds its book from open to close, so a pack cannot replace the file under it
// and its next save still works.
TEST_F(TwoWriters, PackOfABookTheEditorHoldsIsRefusedAndTheEditorStillSaves)
{
    BookSession editor;
    ASSERT_TRUE(editor.openForEditing(bookPath(), BookSession::LockCheck::Check, BookSession::WorkFolder::Hidden,
                                      WorkFolderOwner::Use::Editing)
                    .ok());
    ASSERT_TRUE(editor.readPageCount().ok());
    ExtractReport report;
    ASSERT_TRUE(editor.extractForEditing(report).ok());

    const Finished pack = run(packArgs());
    EXPECT_NE(pack.code, 0);
    EXPECT_TRUE(pack.err.contains(QStringLiteral("《book》已经在页面编辑器里打开了"))) << pack.err.toStdString();
    EXPECT_EQ(pagesOf(bookPath()).size(), kLastPage + 1);

    // A whole-book save puts a new file in the book's place: the hold goes with it.
    editor.setLastPage(kLastPage + 1);
    QFile::copy(editor.pagePath(0), editor.pagePath(kLastPage + 1));
    const Status saved = editor.save();
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_NE(run(packArgs()).code, 0) << "the saved book is held as the old one was";
    editor.close();

    EXPECT_EQ(run(packArgs()).code, 0) << "a closed book is free";
    EXPECT_EQ(pagesOf(bookPath()).size(), kLastPage + 4);
}
