/*
 * Exercises the command-line tool through run(), which takes the arguments and returns the exit
 * code along with what went to stdout and stderr. The tests check the book files, folders and
 * exports each command leaves behind. Every CommandLineTest starts with an empty temporary folder
 * and the path of a book in it, usually made first with new. Helpers make small JPEG pages, list a
 * folder's page files and open a book to read its parts. FolderPermissionsApply drops the thread's
 * permission-override capabilities, so a read-only folder refuses writes even under root.
 */
#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "app/commandline.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookmemory.h"
#include "bookstore/bookpassword.h"
#include "platform/systemerror.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/editions/epubarchivereader.h"
#include "tests/support/tempfolder.h"
#include "tests/app/commandlinerun.h"

namespace {

// Encodes a 40 × 30 picture of one colour as JPEG in memory. Different colours give different
// bytes, so pages can be told apart.
QByteArray jpegOf(const QColor& colour)
{
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPG");
    return bytes;
}

// Sorted by name, so two folders holding the same pages give equal lists.
QStringList jpegNames(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

// A failed open is recorded as a failed expectation with its message, and the pointer is returned
// anyway.
std::unique_ptr<BookFile> openedBook(const QString& path)
{
    std::unique_ptr<BookFile> book;
    const Status s = BookFile::open(path, BookPassword(), book);
    EXPECT_TRUE(s.ok()) << s.message().toStdString();
    return book;
}

// While it lives, this thread meets folder permissions as any user does, root too.
class FolderPermissionsApply {
public:
    FolderPermissionsApply()
    {
        // Saves both capability words of this thread so the destructor can put them back; pid 0 in
        // the header means the caller.
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct limited[2] = {saved_[0], saved_[1]};
        // Only the effective set loses the two overrides. The permitted set keeps them, which is
        // what lets the destructor raise them again. Both capability numbers are below 32, so they
        // live in the first word.
        limited[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, limited);
    }
    ~FolderPermissionsApply() { syscall(SYS_capset, &header_, saved_); }

private:
    // Version 3 of the interface reads and writes two data words, hence the arrays of two.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

class CommandLineTest : public ::testing::Test {
protected:
    TempFolder temp;
    QString book = temp.file(QStringLiteral("故事.gc"));
};

TEST_F(CommandLineTest, NewExtractPackRoundTripKeepsThePagesByteForByte)
{
    // new adds ".gc" to the name, so the book made here is found at book.
    ASSERT_EQ(run({"new", temp.file(QStringLiteral("故事"))}).code, 0);
    const Outcome first = run({"extract", book, temp.file("one")});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const QStringList names = jpegNames(temp.file("one"));
    ASSERT_FALSE(names.isEmpty());

    // A changed page goes in and comes back out unchanged.
    temp.write(QStringLiteral("one/ye1.jpg"), jpegOf(Qt::darkCyan));
    ASSERT_EQ(run({"pack", book, temp.file("one")}).code, 0);
    ASSERT_EQ(run({"extract", book, temp.file("two")}).code, 0);
    EXPECT_EQ(jpegNames(temp.file("two")), names);
    // Every page, the edited one included, comes back with the bytes it went in with.
    for (const QString& name : names)
        EXPECT_EQ(temp.read("two/" + name), temp.read("one/" + name)) << name.toStdString();
}

TEST_F(CommandLineTest, PackStoresPagesZeroToTheLastAndCountsThem)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    const QList<QByteArray> pages = {jpegOf(Qt::red), jpegOf(Qt::green), jpegOf(Qt::blue)};
    for (int page = 0; page < pages.size(); ++page)
        temp.write(QStringLiteral("pages/ye%1.jpg").arg(page), pages[page]);
    // A file not named as a page is left out, so three pages are stored, not four.
    temp.write(QStringLiteral("pages/notes.txt"), "not a page");
    const Outcome packed = run({"pack", book, temp.file("pages")});
    ASSERT_EQ(packed.code, 0) << packed.err.toStdString();
    EXPECT_EQ(packed.out, QStringLiteral("stored 3 pages\n"));

    const Outcome info = run({"info", book, "--json"});
    ASSERT_EQ(info.code, 0);
    const QJsonObject json = QJsonDocument::fromJson(info.out.toUtf8()).object();
    EXPECT_EQ(json["pages"].toInt(), 3);
    EXPECT_EQ(json["storedPages"].toInt(), 3);
    // ys1 holds the last page's number, one less than the count.
    EXPECT_EQ(json["ys1"].toInt(), 2);
    // pageBytes gives each stored page's size in page order.
    EXPECT_EQ(json["pageBytes"].toArray(), (QJsonArray{pages[0].size(), pages[1].size(), pages[2].size()}));
}

// A gap in the numbering or a file that is not a picture would become a shorter book or a
// broken page: pack names them and changes nothing.
TEST_F(CommandLineTest, PackRefusesGapsAndFilesThatAreNotPictures)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    // The book's bytes before any case, compared after each refused pack.
    const QByteArray before = temp.read(QStringLiteral("故事.gc"));
    struct Case {
        const char* name;
        QMap<QString, QByteArray> files;
        const char* named;
    };
    const Case cases[] = {
        {"a missing page", {{"ye0.jpg", jpegOf(Qt::red)}, {"ye1.jpg", jpegOf(Qt::red)}, {"ye3.jpg", jpegOf(Qt::red)}},
         "缺少 ye2.jpg"},
        {"text", {{"ye0.jpg", jpegOf(Qt::red)}, {"ye1.jpg", "a page the user edited"}}, "ye1.jpg 不是图片"},
        {"an empty file", {{"ye0.jpg", ""}, {"ye1.jpg", jpegOf(Qt::red)}}, "ye0.jpg 不是图片"},
        {"no first page", {{"ye1.jpg", jpegOf(Qt::red)}}, "没有 ye0.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so no file from the case before takes part.
        QDir(temp.file("pages")).removeRecursively();
        for (auto f = c.files.begin(); f != c.files.end(); ++f)
            temp.write(QStringLiteral("pages/") + f.key(), f.value());
        const Outcome r = run({"pack", book, temp.file("pages")});
        // Each refusal exits 1, names the offending file on stderr and leaves the book unchanged.
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.named))) << r.err.toStdString();
        EXPECT_EQ(temp.read(QStringLiteral("故事.gc")), before);
    }
}

TEST_F(CommandLineTest, InfoReportsCountLockAndSizes)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    const Outcome json = run({"info", book, "--json"});
    ASSERT_EQ(json.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(o["pages"].toInt(), o["ys1"].toInt() + 1);
    // A new book has the edit lock 9999.
    EXPECT_EQ(o["editLock"].toString(), QStringLiteral("9999"));
    // programBytes equals the size of the file that FOLVENN_READER_PROGRAM names.
    EXPECT_EQ(o["programBytes"].toInteger(), QFileInfo(FOLVENN_READER_PROGRAM).size());
    EXPECT_GT(o["movieBytes"].toInt(), 0);
    EXPECT_EQ(o["pageBytes"].toArray().size(), o["pages"].toInt());

    // Without --json, the same facts come as lines of text.
    const Outcome text = run({"info", book});
    ASSERT_EQ(text.code, 0);
    EXPECT_TRUE(text.out.contains(QStringLiteral("edit lock: 9999")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("pages: %1").arg(o["pages"].toInt())));
}

// info and extract say when the page table and the page count disagree, in both directions.
TEST_F(CommandLineTest, InfoAndExtractReportAPageTableThatDisagreesWithThePageCount)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    // More than one stored page is needed so that a count of 1 still disagrees.
    const int stored = QJsonDocument::fromJson(run({"info", book, "--json"}).out.toUtf8())["storedPages"].toInt();
    ASSERT_GT(stored, 1);
    // The count is set once above and once below what is stored. With 3 stored pages, a ys1 of 4
    // claims 5 pages and a ys1 of 0 claims 1.
    for (const int lastPage : {stored + 1, 0}) {
        SCOPED_TRACE(lastPage);
        {
            std::unique_ptr<BookFile> file;
            ASSERT_TRUE(BookFile::open(book, DefaultBookPassword(), file).ok());
            ASSERT_TRUE(file->writeLastPage(qint16(lastPage)).ok());
        }
        const QString mismatch = QStringLiteral("folvenn: the book holds %1 stored pages but its page count (ys1) says %2")
                                     .arg(stored)
                                     .arg(lastPage + 1);
        const Outcome info = run({"info", book});
        // info still succeeds, with the page counts on stdout and the mismatch on stderr.
        EXPECT_EQ(info.code, 0);
        EXPECT_TRUE(info.out.contains(QStringLiteral("pages: %1\nstored pages: %2\n").arg(lastPage + 1).arg(stored)))
            << info.out.toStdString();
        EXPECT_TRUE(info.err.startsWith(mismatch)) << info.err.toStdString();

        const Outcome extracted = run({"extract", book, temp.file(QStringLiteral("out%1").arg(lastPage))});
        EXPECT_EQ(extracted.code, 0);
        EXPECT_FALSE(extracted.err.isEmpty());
        // extract writes as many files as the count says, not as many as are stored.
        EXPECT_EQ(jpegNames(temp.file(QStringLiteral("out%1").arg(lastPage))).size(), lastPage + 1);
    }
}

// Every subcommand fails the same way: one line on stderr, 2 when called wrongly, 1 when the
// work itself failed.
TEST_F(CommandLineTest, BadInputFailsWithOneLineOnStderrAndTheExitCodeOfItsKind)
{
    // A file that is no book and a folder with no pages, for the cases that fail at work.
    temp.write("notabook.gc", "plain text");
    temp.write("empty/readme", "");
    ASSERT_EQ(run({"new", book}).code, 0);
    const QString out = temp.file("out");
    // Usage errors exit 2: a missing argument, an unknown command or option value, or a missing
    // option value. Failures at work exit 1: a missing or broken book, an empty pages folder, a
    // book that already exists, or a name with a slash.
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"info"}, 2},
        {{"info", book, "--yaml"}, 2},
        {{"export-html", book}, 2},
        {{"export-pdf", book, out, "--paper", "letter"}, 2},
        {{"publish", book, out}, 2},
        {{"publish", book, out, "--name"}, 2},
        {{"publish", book, out, "--name", "书", "--sign"}, 2},
        {{"typeset", book}, 2},
        {{"typeset", book, temp.file("notabook.gc"), "--size"}, 2},
        {{"--version", "extra"}, 2},
        {{"info", temp.file("missing.gc")}, 1},
        {{"info", temp.file("notabook.gc")}, 1},
        {{"extract", temp.file("notabook.gc"), out}, 1},
        {{"pack", book, temp.file("empty")}, 1},
        {{"new", book}, 1},
        {{"export-pdf", temp.file("notabook.gc"), out}, 1},
        {{"publish", temp.file("notabook.gc"), out, "--name", "书"}, 1},
        {{"publish", book, out, "--name", "a/b"}, 1},
        {{"typeset", temp.file("missing.gc"), temp.file("notabook.gc"), "--from-page", "0"}, 1},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        // Exactly one newline, so stderr holds a single line.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("folvenn: "));
    }
    // The second new on an existing book is refused with its own message.
    EXPECT_TRUE(run({"new", book}).err.contains(QStringLiteral("有同名文件！")));
}

TEST_F(CommandLineTest, VersionNamesTheProgramAndItsVersion)
{
    const Outcome r = run({"--version"});
    EXPECT_EQ(r.code, 0);
    // stdout begins with the program's name and a version of at least two numbers.
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("^folvenn \\d+\\.\\d+")))) << r.out.toStdString();
}

// As "出版新书": the book copied under the name with the lock chosen, the reader program beside
// it; the book itself keeps its own lock.
TEST_F(CommandLineTest, PublishWritesTheCopyWithTheLockAndTheRunnableReader)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    // Reads the edit lock stored in the book at path.
    const auto lockOf = [](const QString& path) {
        QString code;
        EXPECT_TRUE(openedBook(path)->readEditLock(code).ok());
        return code;
    };
    const QString ownCode = lockOf(book);
    const QByteArray before = temp.read(QStringLiteral("故事.gc"));
    const struct {
        const char* option;
        QString code;
    } cases[] = {{"--lock", QStringLiteral("1111")}, {"--unlock", QStringLiteral("9999")}, {nullptr, QString()}};
    for (const auto& c : cases) {
        const QString folder = temp.file(QStringLiteral("出版") + c.code);
        // The name is given with spaces around it; the copy's file name shows it trimmed.
        QStringList args = {"publish", book, folder, "--name", "  书一 "};
        if (c.option)
            args << c.option;
        const Outcome published = run(args);
        ASSERT_EQ(published.code, 0) << published.err.toStdString();
        const QString copy = folder + QStringLiteral("/书一.gc");
        // stdout holds the copy's path.
        EXPECT_EQ(published.out.trimmed(), copy);
        EXPECT_EQ(lockOf(copy), c.code);
        EXPECT_EQ(lockOf(book), ownCode);
        EXPECT_EQ(temp.read(QStringLiteral("故事.gc")), before) << "the book is not written";
        // The copy holds as many stored pages as the book, as storedPages counts them.
        EXPECT_EQ(storedPages(*openedBook(copy)), storedPages(*openedBook(book)));

        QByteArray program;
        ASSERT_TRUE(openedBook(book)->readProgram(program).ok());
        EXPECT_FALSE(program.isEmpty());
        // The program written beside the copy has the bytes of the program read from the book, and
        // it can be run.
        EXPECT_EQ(temp.read(QStringLiteral("出版%1/读书器.exe").arg(c.code)), program);
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/读书器.exe")).isExecutable());
    }

    // A book locked against editing is refused as opening it for editing would be.
    ASSERT_TRUE(openedBook(book)->writeEditLock(QStringLiteral("1111")).ok());
    const Outcome refused = run({"publish", book, temp.file("出版"), "--name", "书二"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, QStringLiteral("folvenn: 该书不允许编辑!\n"));
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("出版/书二.gc"))));
}

// A publish that fails leaves no folder it made; a folder that was there stays.
TEST_F(CommandLineTest, AFailedPublishTakesAwayTheFolderItMade)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    temp.write(QStringLiteral("有了/mine.txt"), "kept");
    // A name 100 characters long is refused in both folders: one absent beforehand and one already
    // holding a file.
    const QString tooLong = QString(100, QChar(0x4e66));
    for (const char* folder : {"新", "有了"}) {
        const Outcome failed = run({"publish", book, temp.file(folder), "--name", tooLong});
        EXPECT_EQ(failed.code, 1) << folder;
        EXPECT_TRUE(failed.err.contains(QStringLiteral("太长"))) << failed.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("新"))));
    EXPECT_EQ(QDir(temp.file(QStringLiteral("有了"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("mine.txt")});
}

// Each kind of file that is no book says so in its own words.
TEST_F(CommandLineTest, AFileThatIsNoBookIsNamedSo)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    // A text file, a book cut to its first 1500 bytes and a missing file each give their own
    // message.
    temp.write(QStringLiteral("notes.gc"), "a shopping list\nmilk\n");
    temp.write(QStringLiteral("cut.gc"), temp.read(QStringLiteral("故事.gc")).left(1500));
    const struct {
        QString file;
        QString message;
    } cases[] = {{temp.file("notes.gc"), QStringLiteral("打不开书本文件“%1”：它不是书本文件。")},
                 {temp.file("cut.gc"), QStringLiteral("书本文件“%1”已损坏：文件不完整（1500 字节）。")},
                 {temp.file("missing.gc"), QStringLiteral("找不到书本文件“%1”。")}};
    for (const auto& c : cases) {
        for (const char* command : {"info", "publish"}) {
            QStringList args = {command, c.file};
            // publish needs a folder and a name too, so that the only failure is the book's.
            if (QLatin1String(command) == QLatin1String("publish"))
                args << temp.file("出版") << "--name" << "书";
            const Outcome r = run(args);
            EXPECT_EQ(r.code, 1);
            // The whole of stderr is checked: prefix, message with the path filled in, and one
            // newline.
            EXPECT_EQ(r.err, QStringLiteral("folvenn: ") + c.message.arg(c.file) + QLatin1Char('\n'));
        }
    }
    // No publish case made its folder.
    EXPECT_FALSE(QFileInfo::exists(temp.file("出版")));
}

// A book holding SQL of its own, here an endless view in the page table's place, is refused by
// every command before anything in it runs, and nothing is written.
TEST_F(CommandLineTest, EveryCommandRefusesABookHoldingAnEndlessView)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    // The page table is replaced by a recursive view that counts without end, so any command
    // reading it would never finish.
    execOnBookFile(book, "DROP TABLE tupian; CREATE VIEW tupian AS WITH RECURSIVE n(tp) AS "
                         "(SELECT 1 UNION ALL SELECT tp + 1 FROM n) SELECT tp FROM n ORDER BY 1");
    // A page and a text file are ready, so each command's only problem is the book.
    temp.write(QStringLiteral("pages/ye0.jpg"), jpegOf(Qt::red));
    temp.write(QStringLiteral("text.txt"), "line\r\n");
    const QByteArray before = temp.read(QStringLiteral("故事.gc"));
    const QList<QStringList> commands = {
        {"info", book},
        {"extract", book, temp.file("out")},
        {"pack", book, temp.file("pages")},
        {"typeset", book, temp.file("text.txt"), "--from-page", "0"},
        {"export-html", book, temp.file("web")},
        {"export-pdf", book, temp.file("书.pdf")},
        {"publish", book, temp.file("出版"), "--name", "书"},
        {"export-epub", book, temp.file("书.epub")},
        {"text", book},
        {"search", book, "词"},
    };
    for (const QStringList& args : commands) {
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 1) << args[0].toStdString();
        // Every command fails alike, with the message for a file that is no book or is damaged.
        EXPECT_EQ(r.err, QStringLiteral("folvenn: 打不开书本文件“%1”：它不是书本文件或已损坏。\n").arg(book))
            << args[0].toStdString();
    }
    EXPECT_EQ(temp.read(QStringLiteral("故事.gc")), before);
    // None of the outputs was begun.
    for (const char* made : {"out", "web", "书.pdf", "出版", "书.epub"})
        EXPECT_FALSE(QFileInfo::exists(temp.file(QString::fromUtf8(made)))) << made;
}

// pack on a book with a damaged part says which book, what could not be read and why.
TEST_F(CommandLineTest, PackOnADamagedBookSaysWhatFailed)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    // The root page of table cheng, looked up in sqlite_master.
    const int programPage = queryBookFile(book, "SELECT rootpage FROM sqlite_master WHERE name = 'cheng'").toInt();
    ASSERT_GT(programPage, 1);
    QByteArray damaged = temp.read(QStringLiteral("故事.gc"));
    // The file is treated as 1024-byte pages numbered from 1. Root page 5, for example, would be
    // bytes 4096 to 5119, which are overwritten here with 'Z'.
    damaged.replace((programPage - 1) * 1024, 1024, QByteArray(1024, 'Z'));
    temp.write(QStringLiteral("故事.gc"), damaged);
    temp.write(QStringLiteral("pages/ye0.jpg"), jpegOf(Qt::red));

    const Outcome r = run({"pack", book, temp.file("pages")});
    EXPECT_EQ(r.code, 1);
    // stderr names the book, the table cheng and the database's own reason.
    EXPECT_EQ(r.err, QStringLiteral("folvenn: 不能保存书本文件“%1”：读不出表“cheng”（database disk image is malformed）\n").arg(book));
    // The damaged file is left exactly as it was written.
    EXPECT_EQ(temp.read(QStringLiteral("故事.gc")), damaged);
}

// A lone ".gc" argument, or a lone file of any name as a file manager may pass, is a book to
// open in the editor, which refuses what is no book; anything else is a subcommand.
TEST(BookToOpen, OnlyALoneBookArgumentOrFileOpensTheEditor)
{
    TempFolder temp;
    temp.write(QStringLiteral("照片.jpg"), "a picture");
    // A lone absolute .gc path comes back as given.
    EXPECT_EQ(BookToOpen({QStringLiteral("/books/a.gc")}), QStringLiteral("/books/a.gc"));
    // The extension matches in capitals too, and a relative path comes back made absolute against
    // the current folder.
    EXPECT_EQ(BookToOpen({QStringLiteral("a.GC")}), QDir::current().absoluteFilePath(QStringLiteral("a.GC")));
    // An existing file of another kind is still passed on, for the editor to refuse.
    EXPECT_EQ(BookToOpen({temp.file(QStringLiteral("照片.jpg"))}), temp.file(QStringLiteral("照片.jpg")));
    // These all give an empty path: no argument, a subcommand, two books, a name not ending in .gc
    // that names no file, and a folder.
    for (const QStringList& args : {QStringList{}, QStringList{"info"}, QStringList{"info", "a.gc"},
                                    QStringList{"--help"}, QStringList{"a.gc", "b.gc"}, QStringList{"a.gc.bak"},
                                    QStringList{temp.path()}})
        EXPECT_TRUE(BookToOpen(args).isEmpty()) << args.join(' ').toStdString();
}

TEST_F(CommandLineTest, ExportHtmlWritesTheWebEditionWithThePagesAsExtractGivesThem)
{
    ASSERT_EQ(run({"new", temp.file(QStringLiteral("故事"))}).code, 0);
    ASSERT_EQ(run({"extract", book, temp.file("rows")}).code, 0);
    const Outcome exported = run({"export-html", book, temp.file("网页"), "--rtl"});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    // stdout is the path of the written index.html.
    EXPECT_EQ(exported.out.trimmed(), temp.file(QStringLiteral("网页/index.html")));
    const QStringList rows = jpegNames(temp.file("rows"));
    ASSERT_FALSE(rows.isEmpty());
    for (int n = 0; n < rows.size(); ++n)
        EXPECT_EQ(temp.read(QStringLiteral("网页/pages/%1.jpg").arg(n)), temp.read(QStringLiteral("rows/ye%1.jpg").arg(n))) << n;
    const QByteArray list = temp.read(QStringLiteral("网页/book.js"));
    // book.js carries the book's file name as title and the direction --rtl asked for.
    EXPECT_TRUE(list.contains("\"title\":\"故事\"")) << "the book's name is the title";
    EXPECT_TRUE(list.contains("\"rtl\":true"));

    const Outcome again = run({"export-html", book, temp.file("网页")});
    // Exporting into an existing folder is refused with exit 1. Leaving out the folder argument is
    // a usage error, exit 2.
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("已经存在")));
    EXPECT_EQ(run({"export-html", book}).code, 2);
}

// What failed is said of the file or folder the user named, with the system's reason, and
// nothing is left in the folder.
TEST_F(CommandLineTest, OutputsIntoAReadOnlyFolderSayWhatFailedAndWhy)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    const QString folder = temp.file(QStringLiteral("只读"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The system's text for a permission error, which every message must end with.
    const QString reason = SystemErrorText(EACCES);
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{"export-html", book, folder + "/网页"}, QStringLiteral("不能建立文件夹“%1/网页”（%2）。").arg(folder, reason)},
        {{"export-pdf", book, folder + "/书.pdf"}, QStringLiteral("不能写入文件：%1/书.pdf（%2）").arg(folder, reason)},
        {{"publish", book, folder, "--name", "书"}, QStringLiteral("不能写入文件：%1/书.gc（%2）").arg(folder, reason)},
        {{"new", folder + "/新书"}, QStringLiteral("不能写入文件：%1/新书.gc（%2）").arg(folder, reason)},
        {{"extract", book, folder + "/页"}, QStringLiteral("不能建立文件夹“%1/页”（%2）。").arg(folder, reason)},
    };
    // The folder is made read-only for its owner only after the cases are built.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0].toStdString());
        Outcome refused;
        {
            // The thread is denied the override only for the run, so even a test runner with root
            // rights meets the folder's permissions.
            FolderPermissionsApply apply;
            refused = run(c.args);
        }
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.err, QStringLiteral("folvenn: ") + c.says + QLatin1Char('\n'));
        // Nothing is left in the folder after any refusal.
        EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
    // Write permission is given back once all cases have run.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// extract never leaves the pages of two books in one folder: the folder of an earlier
// extraction is replaced whole, with no page of it left past the new last page; a folder without
// pages gets them beside what it holds; one holding pages and other files is refused unchanged.
TEST_F(CommandLineTest, ExtractNeverMixesThePagesOfTwoBooks)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    ASSERT_EQ(run({"extract", book, temp.file("fresh")}).code, 0);
    const QStringList pages = jpegNames(temp.file("fresh"));
    ASSERT_FALSE(pages.isEmpty());
    const QByteArray other = jpegOf(Qt::red);
    QMap<QString, QByteArray> longer;
    // An earlier extraction with three more pages than this book, all the same red page.
    for (int page = 0; page < pages.size() + 3; ++page)
        longer[QStringLiteral("ye%1.jpg").arg(page)] = other;
    // The cases are a new deep path, a longer earlier extraction, a folder of other files (a .bak
    // is not a page), and a folder mixing a page with another file.
    const struct {
        const char* folder;
        QMap<QString, QByteArray> held;  // none: no folder
        // Whether extract should succeed in this folder.
        bool extracted;
    } cases[] = {
        {"new/and/deep", {}, true},
        {"earlier", longer, true},
        {"others", {{"notes.txt", "mine"}, {"ye1.jpg.bak", other}}, true},
        {"mixed", {{"notes.txt", "mine"}, {"ye0.jpg", other}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = QString::fromUtf8(c.folder);
        for (auto file = c.held.begin(); file != c.held.end(); ++file)
            temp.write(folder + QLatin1Char('/') + file.key(), file.value());
        const Outcome r = run({"extract", book, temp.file(folder)});
        EXPECT_EQ(r.code, c.extracted ? 0 : 1) << r.err.toStdString();
        QMap<QString, QByteArray> expected;
        for (auto file = c.held.begin(); file != c.held.end(); ++file) {
            // After a successful extract, the held ye*.jpg files are gone, either replaced or past
            // the last page. Everything else is expected unchanged.
            if (!c.extracted || !file.key().startsWith(QLatin1String("ye")) || !file.key().endsWith(QLatin1String(".jpg")))
                expected[file.key()] = file.value();
        }
        // A success adds every page of the fresh extraction, byte for byte.
        for (const QString& page : c.extracted ? pages : QStringList())
            expected[page] = temp.read(QStringLiteral("fresh/") + page);
        QMap<QString, QByteArray> found;
        for (const QString& name : QDir(temp.file(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            found[name] = temp.read(folder + QLatin1Char('/') + name);
        EXPECT_EQ(found, expected);
    }
    // The refusal in the mixed folder explains itself on stderr.
    EXPECT_TRUE(run({"extract", book, temp.file("mixed")}).err.contains(QStringLiteral("已有页面文件和别的文件")));
}

TEST_F(CommandLineTest, ExportPdfWritesThePagesAsStoredOnePerPdfPage)
{
    ASSERT_EQ(run({"new", temp.file(QStringLiteral("故事"))}).code, 0);
    ASSERT_EQ(run({"extract", book, temp.file("rows")}).code, 0);
    // a5 paper, with the pages running right to left.
    const Outcome exported = run({"export-pdf", book, temp.file("书.pdf"), "--paper", "a5", "--rtl"});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out.trimmed(), temp.file(QStringLiteral("书.pdf")));

    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {temp.file("书.pdf")});
    ASSERT_TRUE(p.waitForFinished(-1));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const QStringList rows = jpegNames(temp.file("rows"));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1\n").arg(rows.size()))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           故事\n"))) << "the book's name is the title";
    // A5 measures 420 × 595 points, the size each PDF page must have.
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       420 x 595 pts"))) << info.toStdString();

    QDir().mkpath(temp.file("images"));
    // pdfimages -j saves embedded JPEGs as they are, named p-000.jpg onward, so equal bytes show
    // the pages went in unchanged.
    p.start(QStringLiteral("pdfimages"), {"-j", temp.file("书.pdf"), temp.file("images/p")});
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(jpegNames(temp.file("images")).size(), rows.size());
    for (int n = 0; n < rows.size(); ++n)
        EXPECT_EQ(temp.read(QStringLiteral("images/p-%1.jpg").arg(n, 3, 10, QLatin1Char('0'))),
                  temp.read(QStringLiteral("rows/ye%1.jpg").arg(n)))
            << n;

    EXPECT_EQ(run({"export-pdf", book}).code, 2);
    // Each bad or missing option value is a usage error, and no file is made.
    for (const char* wrong : {"--paper letter", "--margin abc", "--margin -1", "--margin"})
        EXPECT_EQ(run(QStringList{"export-pdf", book, temp.file("新.pdf")} + QString::fromLatin1(wrong).split(' ')).code, 2)
            << wrong;
    EXPECT_FALSE(QFileInfo::exists(temp.file("新.pdf")));
}

TEST_F(CommandLineTest, ExportPdfReplacesAnExistingFileOnlyWhenForced)
{
    ASSERT_EQ(run({"new", temp.file(QStringLiteral("故事"))}).code, 0);
    temp.write("书.pdf", "an earlier edition");
    const Outcome refused = run({"export-pdf", book, temp.file("书.pdf")});
    EXPECT_EQ(refused.code, 1);
    // The message names the existing file with a hint about --force, and the file is left as it
    // was.
    EXPECT_EQ(refused.err, QStringLiteral("folvenn: “%1”已经存在，没有写入（加 --force 可以替换它）。\n").arg(temp.file("书.pdf")));
    EXPECT_EQ(temp.read("书.pdf"), "an earlier edition");

    // With --force the file is replaced. qpdf checks the --linearize output, and its exit 0 means
    // the file passed.
    const Outcome forced = run({"export-pdf", book, temp.file("书.pdf"), "--force", "--linearize", "--lang", "en", "--margin", "3"});
    ASSERT_EQ(forced.code, 0) << forced.err.toStdString();
    QProcess p;
    p.start(QStringLiteral("qpdf"), {"--check-linearization", temp.file("书.pdf")});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
}

// The EPUB is titled by the book's file name unless told otherwise, and goes the way the reader
// last read the book unless --rtl says so.
TEST_F(CommandLineTest, ExportEpubTakesItsTitleAndDirectionFromTheBook)
{
    ASSERT_EQ(run({"new", temp.file(QStringLiteral("故事"))}).code, 0);
    const QString epub = temp.file("书.epub");
    // Reads the package document from the EPUB anew on each call, so it reflects the latest
    // export.
    const auto package = [&] { return QString::fromUtf8(ArchiveFile(ReadArchive(epub), QStringLiteral("OEBPS/content.opf"))); };

    const Outcome plain = run({"export-epub", book, epub});
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    // stdout is the absolute path of the EPUB.
    EXPECT_EQ(plain.out, QFileInfo(epub).absoluteFilePath() + QLatin1Char('\n'));
    EXPECT_TRUE(package().contains(QStringLiteral("<dc:title>故事</dc:title>")));
    // With no direction remembered, the package states none.
    EXPECT_FALSE(package().contains(QStringLiteral("page-progression-direction")));

    // The book's stored reading direction is set to right to left for the second export and put
    // back after it.
    BookMemory(book).setRightToLeft(true);
    ASSERT_EQ(run({"export-epub", book, epub, "--title", "别的书名", "--author", "某人", "--language", "en"}).code, 0);
    EXPECT_TRUE(package().contains(QStringLiteral("page-progression-direction=\"rtl\"")));
    EXPECT_TRUE(package().contains(QStringLiteral("<dc:title>别的书名</dc:title>")));
    EXPECT_TRUE(package().contains(QStringLiteral("<dc:creator>某人</dc:creator>")));
    EXPECT_TRUE(package().contains(QStringLiteral("<dc:language>en</dc:language>")));
    BookMemory(book).setRightToLeft(false);

    // An unknown language fails the work, exit 1. A missing output or option value is a usage
    // error, exit 2.
    EXPECT_EQ(run({"export-epub", book, epub, "--language", "no such"}).code, 1);
    EXPECT_EQ(run({"export-epub", book}).code, 2);
    EXPECT_EQ(run({"export-epub", book, epub, "--author"}).code, 2);
}

TEST_F(CommandLineTest, ExportPdfRefusesADamagedBookAsOpeningItDoes)
{
    temp.write("notabook.gc", "plain text");
    std::unique_ptr<BookFile> opened;
    // export-pdf must print the same message that BookFile::open gives for this file.
    const Status opening = BookFile::open(temp.file("notabook.gc"), BookPassword(), opened);
    ASSERT_FALSE(opening.ok());
    const Outcome refused = run({"export-pdf", temp.file("notabook.gc"), temp.file("书.pdf")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, QStringLiteral("folvenn: %1\n").arg(opening.message()));
    EXPECT_FALSE(QFileInfo::exists(temp.file("书.pdf")));
}

TEST_F(CommandLineTest, HelpListsTheCommands)
{
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* command : {"new", "info", "extract", "pack", "export-pdf", "publish"})
        EXPECT_TRUE(r.out.contains(QStringLiteral("folvenn %1 ").arg(command))) << command;
}

TEST_F(CommandLineTest, TheProgramRunsTheSameCommandsAndExitCodes)
{
    // The built program beside the test binary, run as its own process.
    const QString program = QCoreApplication::applicationDirPath() + "/folvenn";
    QProcess p;
    p.start(program, {"new", book});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    p.start(program, {"info", temp.file("missing.gc")});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 1);
    // The failure writes one line to stderr here too.
    EXPECT_EQ(p.readAllStandardError().count('\n'), 1);
}

// The book file is a real SQLCipher database: the sqlcipher shell opens it with the key.
TEST_F(CommandLineTest, SqlcipherOpensTheBookOnlyWithTheKey)
{
    ASSERT_EQ(run({"new", book}).code, 0);
    auto shell = [&](const QString& script) {
        QProcess p;
        p.start(QStringLiteral("sqlcipher"), {book});
        p.write(script.toUtf8());
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(-1));
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    };
    // With the key and compatibility 3, the shell lists the book's five tables in name order.
    const QString keyed = shell(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_compatibility = 3;\n"
                                               "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;\n")
                                    .arg(DefaultBookPassword()));
    EXPECT_TRUE(keyed.contains(QStringLiteral("bianji\ncheng\nswf\ntupian\nyeshu"))) << keyed.toStdString();

    // Without the key, the same file reads as no database.
    const QString bare = shell(QStringLiteral("SELECT name FROM sqlite_master;\n"));
    EXPECT_TRUE(bare.contains(QStringLiteral("not a database")) || bare.contains(QStringLiteral("encrypted")))
        << bare.toStdString();
}

} // namespace
