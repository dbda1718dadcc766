/*
 * Tests exporting a stored book as a PDF edition by running poppler's and qpdf's command-line
 * tools on the result and reading what they print. A fixture stores four page pictures in a
 * temporary book, and each test exports it with different options. The tests then check page
 * sizes, how each picture is embedded and placed, the metadata, page labels and outlines, and what
 * happens when pages are missing or are not pictures. They also check that a failed or rejected
 * export leaves the folder as it was, and how paper names are read.
 */
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"
#include "editions/pdfedition.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/editions/pdftestsupport.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

namespace {

// A picture no lossy step could keep: every pixel differs from its neighbours.
QImage pattern(QSize size)
{
    // Format_RGB32 is also the format the extracted PNG is converted to later, so the bitmap page
    // can be compared pixel for pixel.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 5 % 256));
    return image;
}

// One row of `pdfimages -list`: the page is counted from 1, and colour and encoding are the tool's
// own words, such as "rgb", "gray", "jpeg" or "image".
struct ListedImage {
    int page;
    int width;
    int height;
    QString colour;
    QString encoding;
};

// `pdfimages -list`: one row per image shown on a page.
QList<ListedImage> listedImages(const QString& pdf)
{
    QList<ListedImage> images;
    const QStringList lines = tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    // Starting at 2 skips the header row and the dashed rule under it.
    for (qsizetype n = 2; n < lines.size(); ++n) {
        const QStringList f = lines[n].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Rows with fewer than nine fields, such as the empty string after the last newline, are
        // skipped; fields 0, 3, 4, 5 and 8 are page, width, height, colour and encoding.
        if (f.size() > 8)
            images.append({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[5], f[8]});
    }
    return images;
}

// A book of a colour JPEG page, a wider one, a bitmap (as a failed JPEG encode leaves) and a
// grey JPEG page.
class PdfEditionTest : public ::testing::Test {
protected:
    // Pages 0 to 3 are stored as encoded bytes, and the bitmap is also kept decoded so the
    // extracted copy can be compared with it.
    PdfEditionTest()
    {
        bitmap = pattern({40, 30});
        pages = {encoded(filled({265, 347}, Qt::red), "JPEG"), encoded(filled({300, 200}, Qt::green), "JPEG"),
                 encoded(bitmap, "BMP"), encoded(filled({265, 347}, Qt::gray, QImage::Format_Grayscale8), "JPEG")};
        book = makeBook(temp.file(QStringLiteral("书.gc")), 3);
        // The callback is handed each page index n and fills in the bytes for that page, which are
        // taken from `pages` in order.
        EXPECT_TRUE(book->savePages(3, [this](int n, QByteArray& bytes) {
            bytes = pages[n];
            return Status::Ok();
        }));
    }
    // By default the export runs up to book page 3, which is the last stored page.
    Status exportTo(const QString& name, PdfEditionOptions options = {.title = QStringLiteral("书")},
                    qint16 lastPage = 3)
    {
        return ExportPdfEdition(*book, lastPage, temp.file(name), options, report);
    }
    QStringList folderEntries() const
    {
        // Hidden entries are included and sorted by name, so a before/after comparison catches any
        // leftover temporary file.
        return QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    TempFolder temp;
    QImage bitmap;
    QList<QByteArray> pages;
    std::unique_ptr<BookFile> book;
    ExtractReport report;
};

TEST_F(PdfEditionTest, EachPageIsOnePdfPageOfItsOwnSizeWithTheJpegBytesAsStored)
{
    ASSERT_TRUE(exportTo(QStringLiteral("书.pdf")).ok());
    const QString pdf = temp.file(QStringLiteral("书.pdf"));
    EXPECT_TRUE(tool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).contains(QStringLiteral("No syntax or stream encoding errors")));
    // Not damaged means every stored value was read as a picture. Worked numbers: 265 × 347 pixels
    // at 0.75 give 198.75 × 260.25 points, and the 40 × 30 bitmap gives 30 × 22.5.
    EXPECT_FALSE(report.damaged());

    // 96 dpi: a pixel is three quarters of a point.
    EXPECT_EQ(pageSizes(pdf), (QStringList{QStringLiteral("198.75 x 260.25"), QStringLiteral("225 x 150"),
                                           QStringLiteral("30 x 22.5"), QStringLiteral("198.75 x 260.25")}));
    const QList<ListedImage> images = listedImages(pdf);
    ASSERT_EQ(images.size(), 4);
    const int widths[] = {265, 300, 40, 265};
    const int heights[] = {347, 200, 30, 347};
    const char* colours[] = {"rgb", "rgb", "rgb", "gray"};
    // "image" is pdfimages' word for a plain pixel stream, so the BMP page was not turned into a
    // JPEG.
    const char* encodings[] = {"jpeg", "jpeg", "image", "jpeg"};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(images[n].page, n + 1);
        EXPECT_EQ(images[n].width, widths[n]) << n;
        EXPECT_EQ(images[n].height, heights[n]) << n;
        EXPECT_EQ(images[n].colour, QLatin1String(colours[n])) << n;
        EXPECT_EQ(images[n].encoding, QLatin1String(encodings[n])) << n;
    }

    // Extracted as they are: the JPEG streams byte for byte, the bitmap pixel for pixel.
    QDir().mkpath(temp.file(QStringLiteral("out")));
    // With -j, JPEG streams are written out unchanged as .jpg files; with -png, the others are
    // written as PNG; files are numbered by image order from 000.
    tool(QStringLiteral("pdfimages"), {QStringLiteral("-j"), QStringLiteral("-png"), pdf, temp.file(QStringLiteral("out/p"))});
    EXPECT_EQ(temp.read(QStringLiteral("out/p-000.jpg")), pages[0]);
    EXPECT_EQ(temp.read(QStringLiteral("out/p-001.jpg")), pages[1]);
    // The picture is converted to the bitmap's format so that the comparison is about pixels only.
    EXPECT_EQ(QImage(temp.file(QStringLiteral("out/p-002.png"))).convertToFormat(QImage::Format_RGB32), bitmap);
    EXPECT_EQ(temp.read(QStringLiteral("out/p-003.jpg")), pages[3]);
}

TEST_F(PdfEditionTest, ABookWithoutWordsGetsNoFontAndEachPictureShownByOneTransform)
{
    ASSERT_TRUE(exportTo(QStringLiteral("书.pdf"), {.title = QStringLiteral("书"), .paper = PdfPaper::A4}).ok());
    const QString objects = pdfObjects(temp.file(QStringLiteral("书.pdf")));
    EXPECT_FALSE(objects.contains(QStringLiteral("/Font")));
    // BT opens a text object in a content stream, so its absence means no text is drawn.
    EXPECT_FALSE(objects.contains(QStringLiteral("BT")));
    // The first page, portrait, on A4 inside 5 mm.
    EXPECT_TRUE(objects.contains(QStringLiteral("\nq 566.654 0 0 741.995 14.173 50.002 cm /Im0 Do Q\n")));
    // Worked numbers: A4 is 595 × 842 points and 5 mm is 14.173 points, which leaves 566.654
    // points of width. The scale is 566.654 / 265 ≈ 2.1383, so the height is 347 × 2.1383 ≈
    // 741.995, and the picture starts (842 − 741.995) / 2 ≈ 50.002 points up. Each of the four
    // pages paints its own picture once under the name Im0.
    EXPECT_EQ(objects.count(QStringLiteral(" cm /Im0 Do Q\n")), 4);
}

TEST_F(PdfEditionTest, TheDocumentSaysItsTitleLanguageMakerDatesAndDirection)
{
    // The parentheses must be escaped in the PDF string and <&> in the XML, which is what the
    // checks below look for.
    ASSERT_TRUE(exportTo(QStringLiteral("书.pdf"), {.title = QStringLiteral("我的 (书) <&>"), .rightToLeft = true}).ok());
    const QString pdf = temp.file(QStringLiteral("书.pdf"));
    const QString info = tool(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), pdf});
    for (const char* line : {"Title: +我的 \\(书\\) <&>\n", "Creator: +Folvenn\n", "Producer: +Folvenn \\d+\\.\\d+\n",
                             "Pages: +4\n", "Metadata Stream: +yes\n"})
        EXPECT_TRUE(info.contains(QRegularExpression(QString::fromUtf8(line)))) << line << "\n" << info.toStdString();
    const QRegularExpression dates(QStringLiteral("CreationDate: +(\\S+)\nModDate: +(\\S+)\n"));
    const QRegularExpressionMatch made = dates.match(info);
    ASSERT_TRUE(made.hasMatch()) << info.toStdString();
    // Creation and modification dates must be equal and lie within an hour of the current UTC
    // time.
    EXPECT_EQ(made.captured(1), made.captured(2));
    EXPECT_LE(std::abs(QDateTime::fromString(made.captured(1), Qt::ISODate).secsTo(QDateTime::currentDateTimeUtc())), 3600);

    // The XMP metadata says the same, the title escaped.
    const QString xmp = tool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    EXPECT_TRUE(xmp.contains(QStringLiteral("<rdf:li xml:lang=\"x-default\">我的 (书) &lt;&amp;&gt;</rdf:li>"))) << xmp.toStdString();
    // This export was given no language, yet zh-CN is written.
    EXPECT_TRUE(xmp.contains(QStringLiteral("<rdf:li>zh-CN</rdf:li>")));
    EXPECT_TRUE(xmp.contains(QStringLiteral("<xmp:CreateDate>%1</xmp:CreateDate>").arg(made.captured(1))));
    EXPECT_TRUE(xmp.contains(QRegularExpression(QStringLiteral("<pdf:Producer>Folvenn \\d+\\.\\d+</pdf:Producer>"))));

    const QString objects = pdfObjects(pdf);
    for (const char* entry : {"/DisplayDocTitle true", "/Direction /R2L", "/Lang (zh-CN)"})
        EXPECT_TRUE(objects.contains(QLatin1String(entry))) << entry;

    // A second export without rightToLeft and with an explicit language shows that both entries
    // follow the options.
    ASSERT_TRUE(exportTo(QStringLiteral("左.pdf"), {.title = QStringLiteral("书"), .language = QStringLiteral("en-GB")}).ok());
    const QString leftToRight = pdfObjects(temp.file(QStringLiteral("左.pdf")));
    EXPECT_FALSE(leftToRight.contains(QStringLiteral("/Direction")));
    EXPECT_TRUE(leftToRight.contains(QStringLiteral("/Lang (en-GB)")));
}

TEST_F(PdfEditionTest, PagesAreLabelledAndOutlinedAsTheReaderNumbersThem)
{
    ASSERT_TRUE(exportTo(QStringLiteral("书.pdf")).ok());
    const QString pdf = temp.file(QStringLiteral("书.pdf"));
    // The cover is named; the pages after it are numbered from 1, so a viewer's page box shows
    // 封面, 1, 2, 3 as the reader does.
    const QJsonArray labels =
        QJsonDocument::fromJson(tool(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=pagelabels"), pdf}).toUtf8())
            .object()[QStringLiteral("pagelabels")]
            .toArray();
    // There are two label ranges: from index 0 only a prefix (/P, with "u:" marking a Unicode
    // string in qpdf's JSON) and no numbering style, and from index 1 decimal numbers (/D)
    // starting at 1.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0][QStringLiteral("index")].toInt(), 0);
    EXPECT_EQ(labels[0][QStringLiteral("label")][QStringLiteral("/P")].toString(), QStringLiteral("u:封面"));
    EXPECT_FALSE(labels[0][QStringLiteral("label")].toObject().contains(QStringLiteral("/S")));
    EXPECT_EQ(labels[1][QStringLiteral("index")].toInt(), 1);
    EXPECT_EQ(labels[1][QStringLiteral("label")][QStringLiteral("/S")].toString(), QStringLiteral("/D"));
    EXPECT_EQ(labels[1][QStringLiteral("label")][QStringLiteral("/St")].toInt(), 1);

    const QJsonArray outline =
        QJsonDocument::fromJson(tool(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"), pdf}).toUtf8())
            .object()[QStringLiteral("outlines")]
            .toArray();
    QStringList titles;
    QList<int> targets;
    for (const QJsonValue& entry : outline) {
        titles << entry[QStringLiteral("title")].toString();
        // destpageposfrom1 is qpdf's 1-based position of the page an outline entry points to.
        targets << entry[QStringLiteral("destpageposfrom1")].toInt();
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("封面"), QStringLiteral("第 1 页"), QStringLiteral("第 2 页"), QStringLiteral("第 3 页")}));
    EXPECT_EQ(targets, (QList<int>{1, 2, 3, 4}));
}

// The box of what is not white on a page drawn at 72 dpi (a pixel a point).
QRect inkBox(const QImage& page)
{
    // A default QRect is null, and uniting with a null rect yields the other one, so the box grows
    // pixel by pixel; a page with no ink gives a null rect.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (QColor(page.pixel(x, y)).lightness() < 250)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(PdfEditionTest, OnPaperEachPageIsCentredInsideTheMarginOnASheetTurnedToItsShape)
{
    // Red is portrait, green landscape (300 × 200 pixels).
    const struct {
        const char* name;
        PdfEditionOptions options;
        QStringList sizes;
        // At 72 dpi a point is a pixel, so these sizes can be compared directly with the ink box.
        QSize redShown;    // points
        QSize greenShown;
    } cases[] = {
        // 5 mm (14.17 pt) of margin: each page fills the width inside it, the green one on a
        // landscape sheet.
        {"a4", {.paper = PdfPaper::A4},
         {QStringLiteral("595 x 842"), QStringLiteral("842 x 595"), QStringLiteral("842 x 595"), QStringLiteral("595 x 842")},
         {567, 742}, {814, 542}},
        {"a5-no-margin", {.paper = PdfPaper::A5, .marginMillimetres = 0},
         {QStringLiteral("420 x 595"), QStringLiteral("595 x 420"), QStringLiteral("595 x 420"), QStringLiteral("420 x 595")},
         {420, 550}, {595, 397}},
        // Page paper grows by the margin on every side: 10 mm is 28.35 pt.
        {"page-10mm", {.marginMillimetres = 10},
         {QStringLiteral("255.443 x 316.943"), QStringLiteral("281.693 x 206.693"), QStringLiteral("86.693 x 79.193"),
          QStringLiteral("255.443 x 316.943")},
         {199, 260}, {225, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = temp.file(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        PdfEditionOptions options = c.options;
        options.title = QStringLiteral("书");
        ASSERT_TRUE(ExportPdfEdition(*book, 3, pdf, options, report).ok());
        EXPECT_EQ(pageSizes(pdf), c.sizes);
        // Only pages 1 and 2 (red and green) are rendered, written as <name>-1.png and
        // <name>-2.png, which are the names read below.
        tool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"),
                                          pdf, temp.file(QString::fromLatin1(c.name))});
        const QSize shown[] = {c.redShown, c.greenShown};
        for (int n = 0; n < 2; ++n) {
            const QImage page(temp.file(QStringLiteral("%1-%2.png").arg(QString::fromLatin1(c.name)).arg(n + 1)));
            ASSERT_FALSE(page.isNull());
            const QRect ink = inkBox(page);
            // A tolerance of 2 allows for edge pixels that rounding leaves partly painted.
            EXPECT_NEAR(ink.width(), shown[n].width(), 2) << n;
            EXPECT_NEAR(ink.height(), shown[n].height(), 2) << n;
            // Centred: the same white on either side, and above as below.
            EXPECT_NEAR(ink.left(), page.width() - 1 - ink.right(), 1.5) << n;
            EXPECT_NEAR(ink.top(), page.height() - 1 - ink.bottom(), 1.5) << n;
        }
    }
}

TEST_F(PdfEditionTest, AMarginTooWideForThePaperOrAnUnknownLanguageWritesNothing)
{
    const QStringList before = folderEntries();
    // A5 is 420 points wide, and 75 mm ≈ 212.6 points on each side leaves no width at all.
    EXPECT_FALSE(exportTo(QStringLiteral("a5.pdf"), {.title = QStringLiteral("书"), .paper = PdfPaper::A5, .marginMillimetres = 75}).ok());
    // A tag containing a space and a parenthesis is rejected, and the message quotes it back.
    const Status language = exportTo(QStringLiteral("lang.pdf"), {.title = QStringLiteral("书"), .language = QStringLiteral("zh CN)")});
    EXPECT_FALSE(language.ok());
    EXPECT_TRUE(language.message().contains(QStringLiteral("zh CN)")));
    // Neither refused export may leave a file behind.
    EXPECT_EQ(folderEntries(), before);
}

TEST_F(PdfEditionTest, ALinearizedEditionPassesTheCheckAndKeepsThePicturesAsStored)
{
    // An earlier file of the same name is written first, so the export has to replace it.
    temp.write(QStringLiteral("书.pdf"), "an earlier edition");
    const QStringList before = folderEntries();
    ASSERT_TRUE(exportTo(QStringLiteral("书.pdf"), {.title = QStringLiteral("书"), .linearize = true}).ok());
    // Identical entries mean that the new file took the old one's place and that no intermediate
    // file stayed.
    EXPECT_EQ(folderEntries(), before) << "the unlinearized file is gone";
    const QString pdf = temp.file(QStringLiteral("书.pdf"));
    EXPECT_TRUE(tool(QStringLiteral("qpdf"), {QStringLiteral("--check-linearization"), pdf}).contains(QStringLiteral("no linearization errors")));
    EXPECT_TRUE(tool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Optimized: +yes"))));
    QDir().mkpath(temp.file(QStringLiteral("out")));
    // Linearizing must not re-encode the JPEG streams, so pages 0 and 3 come out byte for byte.
    tool(QStringLiteral("pdfimages"), {QStringLiteral("-j"), pdf, temp.file(QStringLiteral("out/p"))});
    EXPECT_EQ(temp.read(QStringLiteral("out/p-000.jpg")), pages[0]);
    EXPECT_EQ(temp.read(QStringLiteral("out/p-003.jpg")), pages[3]);

    // Without the option, the same book is not linearized.
    ASSERT_TRUE(exportTo(QStringLiteral("平.pdf")).ok());
    EXPECT_TRUE(tool(QStringLiteral("pdfinfo"), {temp.file(QStringLiteral("平.pdf"))}).contains(QRegularExpression(QStringLiteral("Optimized: +no"))));
}

TEST_F(PdfEditionTest, MissingPagesAndValuesThatAreNoPicturesBecomeBlankPagesAndAreNamed)
{
    // The first row's picture is overwritten with bytes that are no image.
    execOnBookFile(temp.file(QStringLiteral("书.gc")), "UPDATE tupian SET tp = x'00010203' WHERE rowid = (SELECT min(rowid) FROM tupian)");
    // The open handle is dropped and the file reopened, so the export reads the changed value.
    book.reset();
    ASSERT_TRUE(BookFile::open(temp.file(QStringLiteral("书.gc")), DefaultBookPassword(), book).ok());
    // Exporting up to page 4 asks for one page beyond those stored.
    ASSERT_TRUE(exportTo(QStringLiteral("书.pdf"), {.title = QStringLiteral("书")}, 4).ok());
    // Page 0 (not a picture) and page 4 (not stored) each become a blank PDF page, which makes
    // five pages but only three images.
    EXPECT_EQ(report.notPictures, QList<int>{0});
    EXPECT_EQ(report.blankPages, QList<int>{4});
    EXPECT_TRUE(report.damageMessage().contains(QStringLiteral("第 0 页不是图片")));

    const QString pdf = temp.file(QStringLiteral("书.pdf"));
    EXPECT_EQ(pageSizes(pdf).size(), 5);
    const QList<ListedImage> images = listedImages(pdf);
    ASSERT_EQ(images.size(), 3) << "the blank pages show nothing";
    // Pictures start on PDF page 2 because page 1 is the blank cover; the third picture is on page
    // 4 and page 5 is blank.
    EXPECT_EQ(images[0].page, 2);
    EXPECT_EQ(images[2].page, 4);
}

TEST_F(PdfEditionTest, AFailedExportLeavesAnEarlierFileAsItWas)
{
    temp.write(QStringLiteral("书.pdf"), "an earlier edition");
    const QStringList before = folderEntries();
    {
        FileSizeLimit full(1000); // the pages do not fit
        // The export fails while the file size is limited.
        EXPECT_FALSE(exportTo(QStringLiteral("书.pdf")).ok());
    }
    // The earlier file keeps its name and bytes, and no partial file is added.
    EXPECT_EQ(folderEntries(), before) << "no half-written file stays";
    EXPECT_EQ(temp.read(QStringLiteral("书.pdf")), "an earlier edition");

    // Once the limit's scope has ended, the same export succeeds and replaces the file.
    ASSERT_TRUE(exportTo(QStringLiteral("书.pdf")).ok());
    EXPECT_TRUE(temp.read(QStringLiteral("书.pdf")).startsWith("%PDF-"));
}

TEST(PdfPaperTest, NamesAreReadInAnyCase)
{
    // The value starts as Page so the first call has to change it.
    PdfPaper paper = PdfPaper::Page;
    EXPECT_TRUE(PdfPaperNamed(QStringLiteral("a4"), paper));
    EXPECT_EQ(paper, PdfPaper::A4);
    EXPECT_TRUE(PdfPaperNamed(QStringLiteral("A5"), paper));
    EXPECT_EQ(paper, PdfPaper::A5);
    EXPECT_TRUE(PdfPaperNamed(QStringLiteral("Page"), paper));
    EXPECT_EQ(paper, PdfPaper::Page);
    // A name that is not known is refused.
    EXPECT_FALSE(PdfPaperNamed(QStringLiteral("letter"), paper));
}

} // namespace
