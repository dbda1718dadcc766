/*
 * Tests ExportWebEdition, which writes a book as a folder of page pictures, a JSON page list in
 * book.js, a filled-in index.html and copies of the program's web assets. The fixture builds a
 * three-page book of flat JPEGs, where pages 0 and 2 share a size and page 1 differs, and a web
 * assets folder whose index template has two placeholders. Each test then exports into the temp
 * folder and reads back what was written. The tests cover byte-for-byte page copies, escaping of
 * the title, the image list shown without scripts, which assets are copied, refusing or replacing
 * an existing folder, that a failed export leaves the temp folder's listing unchanged, and how
 * unreadable or missing pages are reported.
 */
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <optional>

#include "bookstore/bookpassword.h"
#include "editions/webedition.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempfolder.h"

namespace {

// Encodes a flat picture of the given size as JPEG in memory, so each page has known bytes and
// known dimensions that the export must report back.
QByteArray jpegOf(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// A book of three picture pages of different sizes, and an assets folder as the program has.
class WebEditionTest : public ::testing::Test {
protected:
    // The pages are made before the book is saved because the save callback hands over pages[n]
    // for page n, so the book stores exactly these arrays, which later tests compare with the
    // exported files.
    WebEditionTest()
    {
        pages = {jpegOf({265, 347}, Qt::red), jpegOf({300, 200}, Qt::green), jpegOf({265, 347}, Qt::blue)};
        book = makeBook(temp.file(QStringLiteral("书.gc")), 2);
        EXPECT_TRUE(book->savePages(2, [this](int n, QByteArray& bytes) {
            bytes = pages[n];
            return Status::Ok();
        }));
        // The test of the written page expects {{TITLE}} to become the escaped title and
        // {{PLAIN_PAGES}} to become one img line per page.
        temp.write(QStringLiteral("web/index.html"), "<title>{{TITLE}}</title>\n<noscript>\n{{PLAIN_PAGES}}\n</noscript>\n");
        temp.write(QStringLiteral("web/reader.js"), "// reader");
        temp.write(QStringLiteral("web/page-flip-LICENSE"), "MIT");
        // README.md must not be exported, while reader.js and the licence file are expected in the
        // edition.
        temp.write(QStringLiteral("web/README.md"), "not for the export");
    }
    // Exports the fixture book, last page 2, into a folder called name under the temp folder,
    // using the fixture's web folder as assets; the second option shows up as "rtl" in the page
    // list.
    Status exportTo(const QString& name, bool replace = false, WebEditionOptions options = {QStringLiteral("书"), false})
    {
        return ExportWebEdition(*book, 2, temp.file(name), replace, options, temp.file(QStringLiteral("web")), report);
    }
    // book.js assigns one JSON object to window.folvennBook; cutting off that prefix, the
    // surrounding whitespace and the final semicolon leaves text for QJsonDocument, which yields
    // an empty object if that text is not valid JSON.
    QJsonObject pageList(const QString& name)
    {
        QByteArray script = temp.read(name + QStringLiteral("/book.js"));
        const QByteArray prefix = "window.folvennBook = ";
        EXPECT_TRUE(script.startsWith(prefix));
        script = script.mid(prefix.size()).trimmed();
        script.chop(1); // the closing ";"
        return QJsonDocument::fromJson(script).object();
    }
    // Everything in the folder beside the target, to see that nothing half-written stays.
    QStringList folderEntries() const
    {
        // Hidden entries are listed so that a hidden work folder left behind would show up, and
        // sorting by name lets two listings be compared with ==.
        return QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    TempFolder temp;
    QList<QByteArray> pages;
    std::unique_ptr<BookFile> book;
    // Collects the damage the export found, such as pages that are no picture and blank pages;
    // tests read it after exporting.
    ExtractReport report;
};

TEST_F(WebEditionTest, WritesThePagesByteForByteWithTheirListAndThePage)
{
    // The title holds <, >, & and quotes to test escaping in index.html, while the page list must
    // keep it unescaped; true sets rtl.
    ASSERT_TRUE(exportTo(QStringLiteral("网页版"), false, {QStringLiteral("<我的书> & \"它\""), true}).ok());

    // Pages 0 … 2 must be copied unchanged, not re-encoded.
    for (int n = 0; n <= 2; ++n)
        EXPECT_EQ(temp.read(QStringLiteral("网页版/pages/%1.jpg").arg(n)), pages[n]) << n;
    const QJsonObject list = pageList(QStringLiteral("网页版"));
    EXPECT_EQ(list[QStringLiteral("title")].toString(), QStringLiteral("<我的书> & \"它\""));
    EXPECT_TRUE(list[QStringLiteral("rtl")].toBool());
    const QJsonArray listed = list[QStringLiteral("pages")].toArray();
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[1].toObject()[QStringLiteral("file")].toString(), QStringLiteral("pages/1.jpg"));
    // Page 1 is 300×200, unlike the other two pages, so the listed size must be each page's own
    // size.
    EXPECT_EQ(listed[1].toObject()[QStringLiteral("width")].toInt(), 300);
    EXPECT_EQ(listed[1].toObject()[QStringLiteral("height")].toInt(), 200);

    const QString index = QString::fromUtf8(temp.read(QStringLiteral("网页版/index.html")));
    // Expects the escaping < → &lt;, > → &gt;, & → &amp; and " → &quot;.
    EXPECT_TRUE(index.contains(QStringLiteral("<title>&lt;我的书&gt; &amp; &quot;它&quot;</title>"))) << index.toStdString();
    // Without scripts: every page in its own box, loaded as it comes near, the cover by its name.
    const QStringList plainPages = {
        QStringLiteral("<img src=\"pages/0.jpg\" alt=\"封面\" width=\"265\" height=\"347\" loading=\"lazy\" decoding=\"async\">"),
        QStringLiteral("<img src=\"pages/1.jpg\" alt=\"第 1 页\" width=\"300\" height=\"200\" loading=\"lazy\" decoding=\"async\">"),
        QStringLiteral("<img src=\"pages/2.jpg\" alt=\"第 2 页\" width=\"265\" height=\"347\" loading=\"lazy\" decoding=\"async\">")};
    // The template's {{PLAIN_PAGES}} line must be replaced by exactly these three lines joined by
    // newlines, with nothing extra between the noscript tags.
    EXPECT_TRUE(index.contains(QStringLiteral("<noscript>\n") + plainPages.join(QLatin1Char('\n')) + QStringLiteral("\n</noscript>")))
        << index.toStdString();
    EXPECT_EQ(temp.read(QStringLiteral("网页版/reader.js")), "// reader");
    EXPECT_EQ(temp.read(QStringLiteral("网页版/page-flip-LICENSE")), "MIT");
    // Only the files the reader needs are copied; README.md stays behind.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("网页版/README.md"))));
    // Every page decoded, so nothing is reported as damaged.
    EXPECT_FALSE(report.damaged());
}

TEST_F(WebEditionTest, AnExistingFolderIsRefusedUnlessAnEditionMayBeReplaced)
{
    // A folder holding a user's file is not an edition; exporting over it without replace must
    // fail with a message containing 已经存在 and leave keep.txt as it was.
    temp.write(QStringLiteral("有了/keep.txt"), "mine");
    const Status refused = exportTo(QStringLiteral("有了"));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("已经存在")));
    EXPECT_EQ(temp.read(QStringLiteral("有了/keep.txt")), "mine");

    ASSERT_TRUE(exportTo(QStringLiteral("版")).ok());
    // IsWebEdition tells an exported folder from any other folder, here the one holding only
    // keep.txt.
    EXPECT_TRUE(IsWebEdition(temp.file(QStringLiteral("版"))));
    EXPECT_FALSE(IsWebEdition(temp.file(QStringLiteral("有了"))));
    // A stray page 9 placed in the edition must be gone after the replace, which shows the old
    // folder is removed whole rather than overwritten file by file.
    temp.write(QStringLiteral("版/pages/9.jpg"), "from an older edition");
    ASSERT_TRUE(exportTo(QStringLiteral("版"), true).ok());
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("版/pages/9.jpg")))) << "the older edition is gone whole";
    EXPECT_EQ(temp.read(QStringLiteral("版/pages/0.jpg")), pages[0]);
}

TEST_F(WebEditionTest, AFailedExportLeavesNothingAndAnEarlierEditionAsItWas)
{
    ASSERT_TRUE(exportTo(QStringLiteral("版")).ok());
    const QStringList before = folderEntries();
    {
        // The limit is scoped to this block so that the checks after it can read the files freely
        // again; both the replacing export and the fresh one must fail under it.
        FileSizeLimit full(1000); // no page fits
        const Status failed = exportTo(QStringLiteral("版"), true);
        EXPECT_FALSE(failed.ok());
        EXPECT_FALSE(exportTo(QStringLiteral("新版")).ok());
    }
    // The whole listing, hidden entries included, must match, and the earlier edition's page 2
    // must still be intact after the failed replace.
    EXPECT_EQ(folderEntries(), before) << "no half-written folder stays";
    EXPECT_EQ(temp.read(QStringLiteral("版/pages/2.jpg")), pages[2]);
}

// The edition is written in a hidden folder first; what went wrong is told of the folder the
// user asked for, and nothing is left behind, not even a folder on the way to it.
TEST_F(WebEditionTest, AFailureNamesTheFolderAskedForAndNeverTheHiddenOne)
{
    // A plain file standing where a parent folder belongs makes the target folder impossible to
    // create.
    temp.write(QStringLiteral("plainfile"), "not a folder");
    // Each case gives a target relative to the temp folder, an optional file size limit, the
    // format the message must start with, and the path that the message must name.
    const struct {
        const char* target;
        rlim_t fileSizeLimit; // 0: none
        QString says;         // %1: the file or folder named
        const char* named;
    } cases[] = {{"plainfile/版", 0, QStringLiteral("不能建立文件夹“%1”"), "plainfile/版"},
                 {"no/such/parent/版", 0, QStringLiteral("不能建立文件夹“%1”"), "no/such/parent/版"},
                 {"版", 1000, QStringLiteral("不能写入文件：%1（"), "版/pages/0.jpg"}};
    const QStringList before = folderEntries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The optional limit exists only for cases that ask for one, and reset() lifts it before
        // the checks read files.
        std::optional<FileSizeLimit> full;
        if (c.fileSizeLimit)
            full.emplace(c.fileSizeLimit);
        const Status failed = exportTo(QString::fromUtf8(c.target));
        full.reset();
        EXPECT_FALSE(failed.ok());
        EXPECT_TRUE(failed.message().startsWith(c.says.arg(temp.file(QString::fromUtf8(c.named)))))
            << failed.message().toStdString();
        // No path part starting with a dot may appear in the message, so a hidden working folder
        // is never named.
        EXPECT_FALSE(failed.message().contains(QStringLiteral("/."))) << failed.message().toStdString();
        // The second case must not leave no, no/such or no/such/parent behind.
        EXPECT_EQ(folderEntries(), before);
    }
}

TEST_F(WebEditionTest, MissingPagesAndValuesThatAreNoPicturesBecomeBlankPagesAndAreNamed)
{
    // Overwrites the tupian row with the lowest rowid, which the test expects to be page 0, with
    // four bytes that are no picture, then reopens the book so the changed row is read.
    execOnBookFile(temp.file(QStringLiteral("书.gc")), "UPDATE tupian SET tp = x'00010203' WHERE rowid = (SELECT min(rowid) FROM tupian)");
    book.reset();
    ASSERT_TRUE(BookFile::open(temp.file(QStringLiteral("书.gc")), DefaultBookPassword(), book).ok());
    // Last page 3 asks for one page more than the book stores (0 … 2), so page 3 is missing.
    ASSERT_TRUE(ExportWebEdition(*book, 3, temp.file(QStringLiteral("版")), false, {QStringLiteral("书"), false},
                                 temp.file(QStringLiteral("web")), report)
                    .ok());
    // Page 0 is reported as not a picture and page 3 as blank; both are written as BlankPageJpeg
    // and still listed, which gives four entries.
    EXPECT_EQ(report.notPictures, QList<int>{0});
    EXPECT_EQ(report.blankPages, QList<int>{3});
    EXPECT_TRUE(report.damageMessage().contains(QStringLiteral("第 0 页不是图片")));
    EXPECT_EQ(temp.read(QStringLiteral("版/pages/3.jpg")), BlankPageJpeg());
    EXPECT_EQ(temp.read(QStringLiteral("版/pages/0.jpg")), BlankPageJpeg());
    EXPECT_EQ(pageList(QStringLiteral("版"))[QStringLiteral("pages")].toArray().size(), 4);
}

TEST_F(WebEditionTest, WithoutThePageToCopyNothingIsWritten)
{
    // An empty assets path must fail before the target folder is made, and the message points to
    // share/folvenn/web.
    const Status missing = ExportWebEdition(*book, 2, temp.file(QStringLiteral("版")), false, {}, QString(), report);
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.message().contains(QStringLiteral("share/folvenn/web")));
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("版"))));
}

} // namespace
