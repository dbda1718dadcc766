/*
 * Runs the typeset command through run() against books of blank JPEG pages and checks its exit
 * code, its one-line output and error text, and the ink left on the stored pages. inkOf reduces a
 * page image to bands of inked rows, their top, pitch, leftmost column and mean colour, so tests
 * compare layouts without depending on exact glyph pixels. renderedLine gives the extent one line
 * should have, drawn in the typesetter's default font. The fixture makes book.gc with pages 0 to
 * 10 and story.txt with 30 lines, and typeset() always passes --from-page 1.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

#include "app/commandline.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/codepage.h"
#include "bookstore/pagefiles.h"
#include "bookstore/workfolderowner.h"
#include "platform/pagesize.h"
#include "platform/surface.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"
#include "tests/app/commandlinerun.h"
#include "typeset/typesetsettings.h"

namespace {

// The index of the last page: each book made here holds 11 pages.
constexpr int kLastPage = 10;

// What the ink on a page shows: its runs of inked rows, where the ink starts, and its
// mean colour.
struct PageInk {
    QList<QRect> lines;  // the ink of each run of inked rows, top to bottom
    // The number of entries in lines.
    int bands = 0;
    int top = -1;        // first inked row
    int firstHeight = 0; // rows of the first band
    int pitch = 0;       // from the first band's top to the second's
    int left = -1;       // leftmost inked column
    QColor colour;       // the mean of the inked pixels
};

PageInk inkOf(const QImage& page)
{
    PageInk ink;
    qint64 red = 0, green = 0, blue = 0, inkedPixels = 0;
    bool inBand = false;
    for (int y = 0; y < page.height(); ++y) {
        QRect row;
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            const int sum = c.red() + c.green() + c.blue();
            // A pixel counts as ink only when its red, green and blue sum to less than 600, a mean
            // below 200; lighter pixels, such as faint noise on white JPEG pages, are skipped.
            if (sum >= 3 * 200)
                continue;
            // Joining a null QRect with a pixel starts the rectangle, so row grows into the
            // bounding box of this row's ink.
            row |= QRect(x, y, 1, 1);
            red += c.red();
            green += c.green();
            blue += c.blue();
            ++inkedPixels;
        }
        if (!row.isNull() && inBand)
            ink.lines.last() |= row;
        else if (!row.isNull())
            ink.lines.append(row);
        // Consecutive inked rows merge into one band and a blank row closes it: ink on rows 10 to
        // 14 and 16 to 18 gives two bands, the first 5 rows high, with a pitch of 6.
        inBand = !row.isNull();
    }
    ink.bands = int(ink.lines.size());
    for (const QRect& line : std::as_const(ink.lines))
        ink.left = ink.left < 0 ? line.left() : qMin(ink.left, line.left());
    if (ink.bands >= 1) {
        ink.top = ink.lines[0].top();
        ink.firstHeight = ink.lines[0].height();
    }
    if (ink.bands >= 2)
        ink.pitch = ink.lines[1].top() - ink.lines[0].top();
    if (inkedPixels > 0)
        ink.colour = QColor(int(red / inkedPixels), int(green / inkedPixels), int(blue / inkedPixels));
    return ink;
}

// The ink of one line printed at the left edge of a white page, in the typesetter's
// default font and size.
QRect renderedLine(const QString& line)
{
    Surface canvas(QSize(kPageWidth, kPageHeight));
    canvas.setPersistent(true);
    canvas.setBackgroundColour(Qt::white);
    canvas.setFontFamily(TypesetSettings().fontName);
    canvas.setFontPointSize(TypesetSettings().fontSize);
    canvas.setPenColour(Qt::black);
    canvas.drawText(line);
    const PageInk ink = inkOf(canvas.image());
    // value(0) gives an empty rectangle when the line left no ink.
    return ink.lines.value(0);
}

// A book of white pages 0 … 10, and a text of 30 short lines: "第1行" … "第30行".
class TypesetCommand : public ::testing::Test {
protected:
    TypesetCommand()
    {
        // makeBook is a void function, so its ASSERTs can be used from this constructor.
        makeBook(book);
        QStringList lines;
        for (int n = 1; n <= 30; ++n)
            lines << QStringLiteral("第%1行").arg(n);
        // The lines are joined with CR LF and passed through EncodeText before they are stored.
        temp.write(QStringLiteral("story.txt"), EncodeText(lines.join(QStringLiteral("\r\n"))));
    }

    static void makeBook(const QString& path)
    {
        std::unique_ptr<BookFile> file;
        ASSERT_TRUE(BookFile::create(path, DefaultBookPassword(), file).ok());
        // savePages is given the last page index and fills every page from 0 up to it with a blank
        // JPEG.
        ASSERT_TRUE(file->savePages(kLastPage, [](int, QByteArray& bytes) {
                            bytes = BlankPageJpeg();
                            return Status::Ok();
                        }).ok());
    }

    Outcome typeset(const QString& bookPath, const QStringList& options = {})
    {
        return run(QStringList{"typeset", bookPath, text, "--from-page", "1"} + options);
    }

    // The book's pages as they are stored.
    QList<QImage> pagesOf(const QString& bookPath)
    {
        std::unique_ptr<BookFile> file;
        EXPECT_TRUE(BookFile::open(bookPath, DefaultBookPassword(), file).ok());
        QList<QImage> pages;
        if (file) {
            file->walkPages([&](int, const QByteArray& bytes) {
                // A page that does not decode is appended as a null image, so it has no bands.
                pages.append(QImage::fromData(bytes, "JPG"));
                return Status::Ok();
            });
        }
        return pages;
    }

    bool hasWorkFolder() const { return QFileInfo::exists(temp.file(QStringLiteral("dzs"))); }

    TempFolder temp;
    QString book = temp.file(QStringLiteral("book.gc"));
    // temp is declared before these members, so it already exists when they are initialised.
    QString text = temp.file(QStringLiteral("story.txt"));
};

TEST_F(TypesetCommand, FillsThePagesAfterTheStartPageAndSavesTheBook)
{
    const Outcome r = typeset(book);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // 30 lines at 13 a page fill 13, 13 and 4 lines: pages 2, 3 and 4, after start page 1.
    EXPECT_EQ(r.out, QStringLiteral("filled pages 2-4\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    const QList<QImage> pages = pagesOf(book);
    ASSERT_EQ(pages.size(), kLastPage + 1);
    const QList<int> bands = {0, 0, 13, 13, 4, 0, 0, 0, 0, 0, 0};
    for (int page = 0; page <= kLastPage; ++page)
        EXPECT_EQ(inkOf(pages[page]).bands, bands[page]) << "page " << page;
    // The work folder made for the run is gone when the run ends.
    EXPECT_FALSE(hasWorkFolder());
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral(".hidden"))))
        << "a work folder that lives only while the command runs is not listed for file managers";
}

// A book whose page table does not match its page count is not rewritten: typesetting it
// would drop stored pages or invent blank ones. The run names both counts and changes nothing.
TEST_F(TypesetCommand, ABookWhosePageTableDisagreesWithItsPageCountIsLeftAsItIs)
{
    const struct {
        int storedLastPage;
        qint16 ys1;
    } cases[] = {{6, kLastPage}, {kLastPage, 5}, {kLastPage, 32767}};
    for (const auto& c : cases) {
        {
            std::unique_ptr<BookFile> file;
            ASSERT_TRUE(BookFile::open(book, DefaultBookPassword(), file).ok());
            ASSERT_TRUE(file->savePages(qint16(c.storedLastPage), [](int, QByteArray& bytes) {
                                bytes = BlankPageJpeg();
                                return Status::Ok();
                            }).ok());
            // writeLastPage overwrites only the count field, after the pages were saved with
            // another count.
            ASSERT_TRUE(file->writeLastPage(c.ys1).ok());
        }
        const QByteArray before = temp.read(QStringLiteral("book.gc"));
        const QStringList args = {QStringLiteral("typeset"), book, text, QStringLiteral("--from-page"),
                                  QStringLiteral("1")};
        const Outcome r = run(args);
        const QString stored = QString::number(c.storedLastPage + 1);
        // The sum is computed as an int, so 32767 gives 32768.
        const QString counted = QString::number(int(c.ys1) + 1);
        EXPECT_EQ(r.code, 1) << stored.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(stored) && r.err.contains(counted)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // A refused book must be byte-for-byte what it was before the run.
        EXPECT_EQ(temp.read(QStringLiteral("book.gc")), before) << stored.toStdString();
        EXPECT_FALSE(hasWorkFolder());
    }
}

// Text that fills no page leaves every stored byte as it was: no page is written again.
TEST_F(TypesetCommand, ARunThatFillsNoPageChangesNothing)
{
    temp.write(QStringLiteral("empty.txt"), "");
    const QByteArray before = temp.read(QStringLiteral("book.gc"));
    const Outcome r = run({QStringLiteral("typeset"), book, temp.file(QStringLiteral("empty.txt")),
                           QStringLiteral("--from-page"), QStringLiteral("1")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("filled no pages\n"));
    // Every byte of the book stays the same, so no page was saved again.
    EXPECT_EQ(temp.read(QStringLiteral("book.gc")), before);
    EXPECT_FALSE(hasWorkFolder());
}

TEST_F(TypesetCommand, LatinWordsKeepTheirSpacesAndTheFirstParagraphItsIndent)
{
    temp.write(QStringLiteral("latin.txt"), EncodeText(QStringLiteral("Hello   Folvenn 123\r\nHello again")));
    // The text has two paragraphs; the first has three spaces between Hello and Folvenn.
    const Outcome r = run({QStringLiteral("typeset"), book, temp.file(QStringLiteral("latin.txt")),
                           QStringLiteral("--from-page"), QStringLiteral("1")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Page 2 is the first page after start page 1, so it holds both lines.
    const PageInk ink = inkOf(pagesOf(book)[2]);
    ASSERT_EQ(ink.bands, 2);
    EXPECT_EQ(ink.lines[0].left(), ink.lines[1].left()) << "both paragraphs start indented";

    // Seven leading spaces, the paragraph's indent, one space between the words.
    const QRect expected = renderedLine(QStringLiteral("       ") + QStringLiteral("    Hello Folvenn 123"));
    const QRect unspaced = renderedLine(QStringLiteral("           HelloFolvenn123"));
    // If the spaced and unspaced lines were nearly the same width, a match could not show that the
    // spaces were printed.
    ASSERT_GT(expected.width(), unspaced.width() + 4) << "the spaces make a difference to see";
    EXPECT_NEAR(ink.lines[0].left(), expected.left(), 2);
    // Both edges of the first line are within 2 pixels of the single-spaced rendering, so the
    // three spaces print as one.
    EXPECT_NEAR(ink.lines[0].right(), expected.right(), 2);
}

// With the default line width, 14 points make the lines of double-byte text wider than a
// page: the pages are printed all the same and named on standard error.
TEST_F(TypesetCommand, PagesWithALineTooLongArePrintedAndNamedOnStandardError)
{
    // Ten paragraphs of 26 double-byte characters each.
    const QStringList paragraphs(10, QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳"));
    temp.write(QStringLiteral("wide.txt"), EncodeText(paragraphs.join(QStringLiteral("\r\n"))));
    // 28 bytes a line cut each paragraph into 12 and 14 characters, 20 bytes into 8, 10 and 8.
    const struct {
        const char* name;
        QStringList options;
        QString out;
        QString err;
    } cases[] = {
        {"default size", {}, QStringLiteral("filled pages 2-3\n"), QString()},
        {"14 points", {"--size", "14"}, QStringLiteral("filled pages 2-3\n"),
         QStringLiteral("folvenn: a line runs past the right edge of pages 2-3; a smaller --size or "
                        "--bytes-per-line makes the text fit\n")},
        {"14 points, 20 bytes a line", {"--size", "14", "--bytes-per-line", "20"},
         QStringLiteral("filled pages 2-4\n"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own book, named after the case, so no case typesets over another's
        // pages.
        const QString target = temp.file(QString::fromLatin1(c.name) + QStringLiteral(".gc"));
        makeBook(target);
        const Outcome r = run(QStringList{"typeset", target, temp.file(QStringLiteral("wide.txt")), "--from-page", "1"}
                              + c.options);
        // A line too long is a warning only: the run still exits with 0.
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_GT(inkOf(pagesOf(target)[2]).bands, 0) << "page 2 is printed";
    }
}

struct OptionCase {
    const char* name;
    QStringList options;
    QString filled;
    // Checks page 2 printed with the options against page 2 printed with none.
    std::function<void(const PageInk& ink, const PageInk& plain)> check;
};

// Google Test prints a parameter with PrintTo, so failures name the case instead of dumping its
// bytes.
void PrintTo(const OptionCase& c, std::ostream* out)
{
    *out << c.name;
}

class TypesetOptions : public TypesetCommand, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(TypesetOptions, ChangeThePrintAsTheLineEditorsSettingsDo)
{
    const OptionCase& c = GetParam();
    // book is typeset with no options to give the plain page that each case compares against.
    ASSERT_EQ(typeset(book).code, 0);
    const QString other = temp.file(QStringLiteral("other.gc"));
    makeBook(other);
    const Outcome r = typeset(other, c.options);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, c.filled + QStringLiteral("\n"));
    const PageInk plain = inkOf(pagesOf(book)[2]);
    ASSERT_EQ(plain.bands, 13);
    c.check(inkOf(pagesOf(other)[2]), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypesetOptions,
    ::testing::Values(
        OptionCase{"size", {"--size", "16"}, "filled pages 2-4",
                   [](const PageInk& ink, const PageInk& plain) {
                       // At 16 points the first band must be more than 7/5 as tall as at the
                       // default size.
                       EXPECT_GT(ink.firstHeight, plain.firstHeight * 7 / 5);
                   }},
        OptionCase{"colour as #RRGGBB", {"--color", "#D00000"}, "filled pages 2-4",
                   [](const PageInk& ink, const PageInk&) {
                       EXPECT_GT(ink.colour.red(), ink.colour.green() + 40) << ink.colour.name().toStdString();
                       EXPECT_GT(ink.colour.red(), ink.colour.blue() + 40) << ink.colour.name().toStdString();
                   }},
        OptionCase{"colour as a value, blue in its high byte", {"--color", "13631488"}, "filled pages 2-4",
                   [](const PageInk& ink, const PageInk&) {
                       EXPECT_GT(ink.colour.blue(), ink.colour.red() + 40) << ink.colour.name().toStdString();
                       EXPECT_GT(ink.colour.blue(), ink.colour.green() + 40) << ink.colour.name().toStdString();
                   }},
        OptionCase{"no leading spaces", {"--leading-spaces", "0"}, "filled pages 2-4",
                   [](const PageInk& ink, const PageInk& plain) { EXPECT_LT(ink.left, plain.left - 30); }},
        OptionCase{"no lines above", {"--lines-above", "0"}, "filled pages 2-4",
                   [](const PageInk& ink, const PageInk& plain) { EXPECT_LT(ink.top, plain.top - 30); }},
        OptionCase{"no gap lines", {"--spacing", "0"}, "filled pages 2-4",
                   [](const PageInk& ink, const PageInk& plain) { EXPECT_LT(ink.pitch, plain.pitch); }},
        OptionCase{"five lines per page", {"--lines-per-page", "5"}, "filled pages 2-8",
                   [](const PageInk& ink, const PageInk&) { EXPECT_EQ(ink.bands, 5); }},
        // "    第1行" takes 9 bytes: every line is cut in two.
        OptionCase{"eight bytes per line", {"--bytes-per-line", "8"}, "filled pages 2-6",
                   [](const PageInk& ink, const PageInk&) { EXPECT_EQ(ink.bands, 13); }},
        OptionCase{"another font", {"--font", "WenQuanYi Zen Hei"}, "filled pages 2-4",
                   [](const PageInk& ink, const PageInk& plain) { EXPECT_NE(ink.pitch, plain.pitch); }}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::to_string(info.index); });

TEST_F(TypesetCommand, BadInputFailsWithOneLineAndLeavesTheBookAsItWas)
{
    temp.write(QStringLiteral("notabook.gc"), "plain text");
    const QString locked = temp.file(QStringLiteral("locked.gc"));
    makeBook(locked);
    {
        std::unique_ptr<BookFile> file;
        ASSERT_TRUE(BookFile::open(locked, DefaultBookPassword(), file).ok());
        // After this edit lock is written, the run is refused with the lock message checked at the
        // end.
        ASSERT_TRUE(file->writeEditLock(QStringLiteral("1111")).ok());
    }
    const QByteArray before = temp.read(QStringLiteral("book.gc"));
    const QString missing = temp.file(QStringLiteral("missing.txt"));
    // Called wrongly: 2; the book or text refused: 1.
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{"typeset"}, 2},
        {{"typeset", book, text}, 2},
        {{"typeset", book, text, "--from-page"}, 2},
        {{"typeset", book, text, "--from-page", "x"}, 2},
        {{"typeset", book, text, "--from-page", "-1"}, 2},
        {{"typeset", book, text, "--from-page", "11"}, 1},
        {{"typeset", book, text, "--from-page", "1", "--size", "0"}, 2},
        {{"typeset", book, text, "--from-page", "1", "--size", "big"}, 2},
        {{"typeset", book, text, "--from-page", "1", "--color", "#12345"}, 2},
        {{"typeset", book, text, "--from-page", "1", "--color", "red"}, 2},
        {{"typeset", book, text, "--from-page", "1", "--spacing", "-1"}, 2},
        {{"typeset", book, text, "--from-page", "1", "--lines-per-page", "many"}, 2},
        {{"typeset", book, text, "--from-page", "1", "--bytes-per-line", "0"}, 2},
        {{"typeset", book, text, "--from-page", "1", "--font", ""}, 2},
        {{"typeset", book, text, "--from-page", "1", "--margin", "3"}, 2},
        {{"typeset", book, missing, "--from-page", "1"}, 1},
        {{"typeset", temp.file(QStringLiteral("missing.gc")), text, "--from-page", "1"}, 1},
        {{"typeset", temp.file(QStringLiteral("notabook.gc")), text, "--from-page", "1"}, 1},
        {{"typeset", temp.file(QStringLiteral("book.txt")), text, "--from-page", "1"}, 1},
        {{"typeset", locked, text, "--from-page", "1"}, 1},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.code, c.code) << what;
        // Every failure gives exactly one line, begins with "folvenn: " and prints nothing on
        // standard output.
        EXPECT_EQ(r.err.count('\n'), 1) << what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("folvenn: ")) << what;
        EXPECT_TRUE(r.out.isEmpty()) << what;
        EXPECT_FALSE(hasWorkFolder()) << what;
    }
    // After every failure, book.gc is still byte-for-byte what it was.
    EXPECT_EQ(temp.read(QStringLiteral("book.gc")), before);
    EXPECT_EQ(run({"typeset", locked, text, "--from-page", "1"}).err, QStringLiteral("folvenn: 该书不允许编辑!\n"));
}

// A work folder beside the book is left alone unless its recorded owner is a typesetting run
// that died: such a run left nothing unsaved, and its folder must not block the next one.
TEST_F(TypesetCommand, AWorkFolderIsClearedOnlyWhenADeadTypesettingRunLeftIt)
{
    // A record of this test process, whose pid and start time build the live and dead owners
    // below.
    const WorkFolderOwner self = WorkFolderOwner::thisProcess(WorkFolderOwner::Use::Editing);
    // Our own pid with another start time: a process that has ended and whose pid was reused.
    const QString dead = QStringLiteral("%1 %2 ").arg(self.pid).arg(self.startTime + 1);
    const QString live = QStringLiteral("%1 %2 ").arg(self.pid).arg(self.startTime);
    struct Case {
        const char* name;
        QString owner;  // empty: no record
        bool cleared;
        const char* says;
    };
    const Case cases[] = {
        {"no record", QString(), false, "may hold unsaved pages"},
        {"dead editor", dead + "editing", false, "may hold unsaved pages"},
        {"live editor", live + "editing", false, "a book of this folder is open in Folvenn"},
        {"live typesetting run", live + "typesetting", false, "a book of this folder is open in Folvenn"},
        {"unreadable record", QStringLiteral("garbage"), false, "may hold unsaved pages"},
        {"live reader", live + "reading", false, "a book of this folder is open in Folvenn"},
        {"live editor of another book", live + "editing\n其他.gc", false, "“其他.gc” is open in Folvenn"},
        {"dead typesetting run", dead + "typesetting", true, ""},
        {"dead reader", dead + "reading", true, ""},
        // pid 1 always runs, but no record of ours lacks the start time.
        {"reader record without a start time", QStringLiteral("1 0 reading"), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        temp.write(QStringLiteral("dzs/ye0.jpg"), "a page being edited");
        // An empty owner means the dzs holds a page but no .owner record.
        if (!c.owner.isEmpty())
            temp.write(QStringLiteral("dzs/.owner"), c.owner.toUtf8());
        const QByteArray before = temp.read(QStringLiteral("book.gc"));
        const Outcome r = typeset(book);
        if (c.cleared) {
            EXPECT_EQ(r.code, 0) << r.err.toStdString();
            EXPECT_EQ(r.out, QStringLiteral("filled pages 2-4\n"));
            EXPECT_FALSE(hasWorkFolder());
            continue;
        }
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err.count('\n'), 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        if (QByteArray(c.says).contains("is open in Folvenn")) {
            // A refusal for a live owner names neither the process id nor the work folder.
            EXPECT_FALSE(r.err.contains(QString::number(self.pid)) || r.err.contains(QLatin1String("dzs")))
                << "no process id, no work folder: " << r.err.toStdString();
        }
        EXPECT_EQ(temp.read(QStringLiteral("dzs/ye0.jpg")), "a page being edited");
        EXPECT_EQ(temp.read(QStringLiteral("book.gc")), before);
        // The folder is removed by hand so the next case starts with no dzs and no old record.
        QDir(temp.file(QStringLiteral("dzs"))).removeRecursively();
    }
}

TEST_F(TypesetCommand, TheProgramTypesetsWithoutADisplay)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(env);
    // The program is expected next to the test executable.
    p.start(QCoreApplication::applicationDirPath() + "/folvenn",
            {"typeset", book, text, "--from-page", "1"});
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The output matches a normal in-process run, and page 2 below has the same 13 bands.
    EXPECT_EQ(p.readAllStandardOutput(), "filled pages 2-4\n");
    EXPECT_EQ(inkOf(pagesOf(book)[2]).bands, 13);
}

TEST_F(TypesetCommand, HelpNamesTheCommandAndItsOptions)
{
    const Outcome r = run({"--help"});
    // The help must show the command's usage line and name every option the option tests use.
    EXPECT_TRUE(r.out.contains(QStringLiteral("folvenn typeset BOOK TEXT --from-page N")));
    for (const char* option : {"--font", "--size", "--color", "--bytes-per-line", "--lines-per-page",
                               "--leading-spaces", "--lines-above", "--spacing"})
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(option))) << option;
}

} // namespace
