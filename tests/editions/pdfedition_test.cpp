#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "bookstore/bookpassword.h"
#include "editions/pdfedition.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(QSize size, const QColor& colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// A picture no lossy step could keep: every pixel differs from its neighbours.
QImage pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 5 % 256));
    return image;
}

// What a poppler or qpdf tool prints; a failed run fails the test.
QString tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(-1)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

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
    for (qsizetype n = 2; n < lines.size(); ++n) {
        const QStringList f = lines[n].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() > 8)
            images.append({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[5], f[8]});
    }
    return images;
}

// The page boxes pdfinfo reports, "W x H" in points.
QStringList pageSizes(const QString& pdf)
{
    const QStringList lines = tool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                               QStringLiteral("-l"), QStringLiteral("9999"), pdf})
                                  .split(QLatin1Char('\n'));
    QStringList sizes;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("Page")) && line.contains(QLatin1String(" size: ")))
            sizes << line.section(QStringLiteral(" size: "), 1).section(QStringLiteral(" pts"), 0, 0).trimmed();
    }
    return sizes;
}

// A book of a colour JPEG page, a wider one, a bitmap (as a failed JPEG encode leaves) and a
// grey JPEG page.
class PdfEditionTest : public ::testing::Test {
protected:
    PdfEditionTest()
    {
        bitmap = pattern({40, 30});
        pages = {encoded(filled({265, 347}, Qt::red), "JPEG"), encoded(filled({300, 200}, Qt::green), "JPEG"),
                 encoded(bitmap, "BMP"), encoded(filled({265, 347}, Qt::gray, QImage::Format_Grayscale8), "JPEG")};
        book = makeBook(temp.file(QStringLiteral("书.gc")), 3);
        EXPECT_TRUE(book->savePages(3, [this](int n, QByteArray& bytes) {
            bytes = pages[n];
            return Status::Ok();
        }));
    }
    Status exportTo(const QString& name, PdfEditionOptions options = {QStringLiteral("书"), PdfPaper::Page, false},
                    qint16 lastPage = 3)
    {
        return ExportPdfEdition(*book, lastPage, temp.file(name), options, report);
    }
    QStringList folderEntries() const
    {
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
    EXPECT_FALSE(report.damaged());

    // 96 dpi: a pixel is three quarters of a point.
    EXPECT_EQ(pageSizes(pdf), (QStringList{QStringLiteral("198.75 x 260.25"), QStringLiteral("225 x 150"),
                                           QStringLiteral("30 x 22.5"), QStringLiteral("198.75 x 260.25")}));
    const QList<ListedImage> images = listedImages(pdf);
    ASSERT_EQ(images.size(), 4);
    const int widths[] = {265, 300, 40, 265};
    const int heights[] = {347, 200, 30, 347};
    const char* colours[] = {"rgb", "rgb", "rgb", "gray"};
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
    tool(QStringLiteral("pdfimages"), {QStringLiteral("-j"), QStringLiteral("-png"), pdf, temp.file(QStringLiteral("out/p"))});
    EXPECT_EQ(temp.read(QStringLiteral("out/p-000.jpg")), pages[0]);
    EXPECT_EQ(temp.read(QStringLiteral("out/p-001.jpg")), pages[1]);
    EXPECT_EQ(QImage(temp.file(QStringLiteral("out/p-002.png"))).convertToFormat(QImage::Format_RGB32), bitmap);
    EXPECT_EQ(temp.read(QStringLiteral("out/p-003.jpg")), pages[3]);
}

TEST_F(PdfEditionTest, TheDocumentHasTitleCreatorOutlineAndReadingDirection)
{
    ASSERT_TRUE(exportTo(QStringLiteral("书.pdf"), {QStringLiteral("我的 (书)"), PdfPaper::Page, true}).ok());
    const QString pdf = temp.file(QStringLiteral("书.pdf"));
    const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +我的 \\(书\\)\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator: +Folvenn\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +4\n"))));

    const QString outline = tool(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"), pdf});
    qsizetype at = 0;
    for (int n = 0; n < 4; ++n) {
        at = outline.indexOf(QStringLiteral("\"title\": \"第 %1 页\"").arg(n), at);
        EXPECT_GE(at, 0) << n << outline.toStdString();
    }
    const QString objects = tool(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(objects.contains(QStringLiteral("/Direction /R2L")));

    ASSERT_TRUE(exportTo(QStringLiteral("左.pdf")).ok());
    EXPECT_FALSE(tool(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                                               temp.file(QStringLiteral("左.pdf")), QStringLiteral("-")})
                     .contains(QStringLiteral("/Direction")));
}

TEST_F(PdfEditionTest, OnA4EachPageIsCentredAndScaledToFit)
{
    ASSERT_TRUE(exportTo(QStringLiteral("a4.pdf"), {QStringLiteral("书"), PdfPaper::A4, false}).ok());
    const QString pdf = temp.file(QStringLiteral("a4.pdf"));
    EXPECT_EQ(pageSizes(pdf), QStringList(4, QStringLiteral("595 x 842")));

    // At 72 dpi a point is a pixel: the red page fills the width, the green one too, each
    // with equal white bands above and below.
    tool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"),
                                      pdf, temp.file(QStringLiteral("a4"))});
    for (const QString& name : {QStringLiteral("a4-1.png"), QStringLiteral("a4-2.png")}) {
        const QImage page(temp.file(name));
        ASSERT_EQ(page.size(), QSize(595, 842)) << name.toStdString();
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < page.height(); ++y) {
            if (QColor(page.pixel(page.width() / 2, y)) != QColor(Qt::white)) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        EXPECT_GT(top, 0) << name.toStdString();
        EXPECT_NEAR(top, page.height() - 1 - bottom, 1) << name.toStdString();
        EXPECT_NE(QColor(page.pixel(1, (top + bottom) / 2)), QColor(Qt::white)) << "full width";
        EXPECT_NE(QColor(page.pixel(page.width() - 2, (top + bottom) / 2)), QColor(Qt::white)) << "full width";
    }
}

TEST_F(PdfEditionTest, MissingPagesAndValuesThatAreNoPicturesBecomeBlankPagesAndAreNamed)
{
    execOnBookFile(temp.file(QStringLiteral("书.gc")), "UPDATE tupian SET tp = x'00010203' WHERE rowid = (SELECT min(rowid) FROM tupian)");
    book.reset();
    ASSERT_TRUE(BookFile::open(temp.file(QStringLiteral("书.gc")), DefaultBookPassword(), book).ok());
    ASSERT_TRUE(exportTo(QStringLiteral("书.pdf"), {QStringLiteral("书"), PdfPaper::Page, false}, 4).ok());
    EXPECT_EQ(report.notPictures, QList<int>{0});
    EXPECT_EQ(report.blankPages, QList<int>{4});
    EXPECT_TRUE(report.damageMessage().contains(QStringLiteral("第 0 页不是图片")));

    const QString pdf = temp.file(QStringLiteral("书.pdf"));
    EXPECT_EQ(pageSizes(pdf).size(), 5);
    const QList<ListedImage> images = listedImages(pdf);
    ASSERT_EQ(images.size(), 3) << "the blank pages show nothing";
    EXPECT_EQ(images[0].page, 2);
    EXPECT_EQ(images[2].page, 4);
}

TEST_F(PdfEditionTest, AFailedExportLeavesAnEarlierFileAsItWas)
{
    temp.write(QStringLiteral("书.pdf"), "an earlier edition");
    const QStringList before = folderEntries();
    {
        FileSizeLimit full(1000); // the pages do not fit
        EXPECT_FALSE(exportTo(QStringLiteral("书.pdf")).ok());
    }
    EXPECT_EQ(folderEntries(), before) << "no half-written file stays";
    EXPECT_EQ(temp.read(QStringLiteral("书.pdf")), "an earlier edition");

    ASSERT_TRUE(exportTo(QStringLiteral("书.pdf")).ok());
    EXPECT_TRUE(temp.read(QStringLiteral("书.pdf")).startsWith("%PDF-"));
}

TEST(PdfPaperTest, NamesAreReadInAnyCase)
{
    PdfPaper paper = PdfPaper::Page;
    EXPECT_TRUE(PdfPaperNamed(QStringLiteral("a4"), paper));
    EXPECT_EQ(paper, PdfPaper::A4);
    EXPECT_TRUE(PdfPaperNamed(QStringLiteral("A5"), paper));
    EXPECT_EQ(paper, PdfPaper::A5);
    EXPECT_TRUE(PdfPaperNamed(QStringLiteral("Page"), paper));
    EXPECT_EQ(paper, PdfPaper::Page);
    EXPECT_FALSE(PdfPaperNamed(QStringLiteral("letter"), paper));
}

} // namespace
