#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QRectF>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "editions/emptytruetype.h"
#include "editions/pdfedition.h"
#include "platform/textlayer.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/editions/pdftestsupport.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

namespace {

PrintedLine across(const QString& text, QRect box)
{
    return {text, box, PrintedLine::Direction::Across, QStringLiteral("SimSun"), 12, Qt::black};
}

PrintedLine down(const QString& text, QRect box)
{
    return {text, box, PrintedLine::Direction::Down, QStringLiteral("SimSun"), 12, Qt::black};
}

// A line pdftotext found: its words joined by spaces, and its box in points from the sheet's
// top left.
struct FoundLine {
    QString text;
    QRectF box;
};

// `pdftotext -bbox-layout`: the lines of each page.
QList<QList<FoundLine>> foundLines(const QString& pdf)
{
    QXmlStreamReader xml(tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")}));
    QList<QList<FoundLine>> pages;
    const auto box = [&] {
        const auto number = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        return QRectF(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append(QList<FoundLine>());
        } else if (xml.name() == QLatin1String("line")) {
            pages.last().append({QString(), box()});
        } else if (xml.name() == QLatin1String("word")) {
            QString& text = pages.last().last().text;
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pages;
}

// The words of page n (from 1) as pdftotext gives them: in reading order as it sees it, or with
// -raw in the order the page has them.
QString pageText(const QString& pdf, int n, bool raw)
{
    const QString page = QString::number(n);
    QStringList args{QStringLiteral("-f"), page, QStringLiteral("-l"), page, pdf, QStringLiteral("-")};
    if (raw)
        args.prepend(QStringLiteral("-raw"));
    return tool(QStringLiteral("pdftotext"), args);
}

// Where a picture of pixels lies on a sheet of sheet points, in points from the top left: at
// 96 dpi on page paper, otherwise as large as fits inside the margin; centred either way.
QRectF placement(QSizeF sheet, QSize pixels, PdfPaper paper, double marginPoints)
{
    const double scale = paper == PdfPaper::Page
                             ? 0.75
                             : std::min((sheet.width() - 2 * marginPoints) / pixels.width(),
                                        (sheet.height() - 2 * marginPoints) / pixels.height());
    const QSizeF shown = QSizeF(pixels) * scale;
    return {QPointF((sheet.width() - shown.width()) / 2, (sheet.height() - shown.height()) / 2), shown};
}

QSizeF sheetSize(const QString& size)
{
    const QStringList sides = size.split(QStringLiteral(" x "));
    return {sides.value(0).toDouble(), sides.value(1).toDouble()};
}

// A book whose pages carry the lines printed on them: the cover none, a portrait page of lines
// across (one with Latin words between spaces and a character beyond the BMP), a landscape
// page with a line down (of two words) beside one across, and a portrait page of lines down
// (one with a digit), printed from the right; page 4 is not stored, but its words are.
class PdfWordsTest : public ::testing::Test {
protected:
    PdfWordsTest()
    {
        sizes = {{265, 347}, {265, 347}, {300, 200}, {265, 347}};
        for (qsizetype n = 0; n < sizes.size(); ++n)
            pages.append(encoded(filled(sizes[n], QColor::fromHsv(int(n) * 60, 200, 230)), "JPEG"));
        layers = {
            {},
            {across(QStringLiteral("春眠不觉晓"), QRect(20, 30, 70, 16)),
             across(QStringLiteral("Spring 𠮷 dawn"), QRect(20, 52, 98, 16)),
             across(QStringLiteral("处处闻啼鸟"), QRect(20, 74, 70, 16)),
             across(QStringLiteral("夜来风雨声，花落知多少"), QRect(8, 320, 154, 16))},
            {down(QStringLiteral("床前 明月光"), QRect(270, 20, 16, 96)),
             across(QStringLiteral("静夜思"), QRect(40, 150, 48, 18))},
            {down(QStringLiteral("举头望明月"), QRect(200, 40, 16, 80)),
             down(QStringLiteral("低头思故乡"), QRect(170, 40, 16, 80)),
             down(QStringLiteral("第3首"), QRect(140, 40, 16, 48))},
            {across(QStringLiteral("不在的页"), QRect(30, 40, 56, 14))},
        };
        book = makeBook(temp.file(QStringLiteral("诗.gc")), 3);
        EXPECT_TRUE(book->savePages(
            3,
            [this](int n, QByteArray& bytes) {
                bytes = pages[n];
                return Status::Ok();
            },
            [this](int n, QByteArray& json) {
                json = layers[n].isEmpty() ? QByteArray() : TextLayerToJson(layers[n]);
                return Status::Ok();
            }));
        EXPECT_TRUE(book->beginPageChanges().ok());
        EXPECT_TRUE(book->replaceTextLayer(4, TextLayerToJson(layers[4])).ok());
        EXPECT_TRUE(book->commitPageChanges().ok());
    }
    QString exportTo(const QString& name, PdfEditionOptions options)
    {
        const QString pdf = temp.file(name);
        options.title = QStringLiteral("诗");
        EXPECT_TRUE(ExportPdfEdition(*book, 4, pdf, options, report).ok());
        EXPECT_EQ(report.blankPages, QList<int>{4});
        return pdf;
    }

    TempFolder temp;
    QList<QSize> sizes;
    QList<QByteArray> pages;
    QList<TextLayer> layers;
    std::unique_ptr<BookFile> book;
    ExtractReport report;
};

TEST_F(PdfWordsTest, EachPageCarriesItsWordsInPrintOrderOverItsPictureAsStored)
{
    const struct {
        const char* name;
        PdfEditionOptions options;
    } cases[] = {
        {"page", {}},
        {"a4-rtl", {.paper = PdfPaper::A4, .rightToLeft = true}},
        {"a5-linearized", {.paper = PdfPaper::A5, .linearize = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = exportTo(QString::fromLatin1(c.name) + QStringLiteral(".pdf"), c.options);
        EXPECT_TRUE(tool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf})
                        .contains(QStringLiteral("No syntax or stream encoding errors")));
        // Each line comes out as a line, one down as its characters from the top. In the order
        // the page has them pdftotext breaks a line down at its spaces; reading a page it takes
        // lines one way in print order (lines down from the right), lines both ways in an order
        // of its own.
        for (int n = 0; n < layers.size(); ++n) {
            SCOPED_TRACE(n);
            const QString words = layers[n].isEmpty() ? QString() : TextLayerWords(layers[n]) + QStringLiteral("\n");
            QString broken = words;
            for (const PrintedLine& line : layers[n]) {
                if (line.direction == PrintedLine::Direction::Down)
                    broken.replace(line.text, QString(line.text).replace(QLatin1Char(' '), QLatin1Char('\n')));
            }
            EXPECT_EQ(pageText(pdf, n + 1, true), broken + QStringLiteral("\f"));
            const bool oneWay = std::all_of(layers[n].cbegin(), layers[n].cend(), [&](const PrintedLine& line) {
                return line.direction == layers[n].first().direction;
            });
            if (oneWay) {
                EXPECT_EQ(pageText(pdf, n + 1, false).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                          (words + QStringLiteral("\f")).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
            }
        }

        const QString out = temp.file(QString::fromLatin1(c.name) + QStringLiteral("-images"));
        QDir().mkpath(out);
        tool(QStringLiteral("pdfimages"), {QStringLiteral("-j"), pdf, out + QStringLiteral("/p")});
        for (int n = 0; n < pages.size(); ++n)
            EXPECT_EQ(temp.read(QStringLiteral("%1/p-%2.jpg").arg(QFileInfo(out).fileName()).arg(n, 3, 10, QLatin1Char('0'))),
                      pages[n])
                << n;
    }
}

// What pdftotext should take for a line, with its box in page pixels: a line across whole,
// a line down as its runs between spaces, each over its characters' cells.
QList<FoundLine> expectedLines(const TextLayer& layer)
{
    QList<FoundLine> lines;
    for (const PrintedLine& line : layer) {
        if (line.direction == PrintedLine::Direction::Across) {
            lines.append({line.text, line.box});
            continue;
        }
        const double cell = double(line.box.height()) / line.text.toUcs4().size();
        qsizetype start = 0; // in characters
        for (const QString& word : line.text.split(QLatin1Char(' '))) {
            const qsizetype length = word.toUcs4().size();
            lines.append({word, QRectF(line.box.x(), line.box.y() + start * cell, line.box.width(), length * cell)});
            start += length + 1;
        }
    }
    return lines;
}

TEST_F(PdfWordsTest, EachLinesRunCoversItsBoxWhereverThePictureIsPlaced)
{
    const struct {
        const char* name;
        PdfEditionOptions options;
        double marginPoints;
    } cases[] = {
        {"page", {}, 0},
        {"page-10mm", {.marginMillimetres = 10}, 10 * 72 / 25.4},
        {"a4", {.paper = PdfPaper::A4}, 5 * 72 / 25.4},
        {"a5-no-margin", {.paper = PdfPaper::A5, .marginMillimetres = 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = exportTo(QString::fromLatin1(c.name) + QStringLiteral(".pdf"), c.options);
        const QStringList sheets = pageSizes(pdf);
        const QList<QList<FoundLine>> found = foundLines(pdf);
        ASSERT_EQ(found.size(), layers.size());
        for (int n = 0; n < layers.size(); ++n) {
            SCOPED_TRACE(n);
            const QSize pixels = sizes.value(n, QSize(265, 347));
            const QRectF picture = placement(sheetSize(sheets[n]), pixels, c.options.paper, c.marginPoints);
            const double scale = picture.width() / pixels.width();
            const QList<FoundLine> expected = expectedLines(layers[n]);
            ASSERT_EQ(found[n].size(), expected.size());
            for (const FoundLine& line : expected) {
                SCOPED_TRACE(line.text.toStdString());
                const auto match = std::find_if(found[n].cbegin(), found[n].cend(),
                                                [&](const FoundLine& f) { return f.text == line.text; });
                ASSERT_NE(match, found[n].cend());
                // Back to page pixels.
                const QRectF& points = match->box;
                const QRectF box((points.x() - picture.x()) / scale, (points.y() - picture.y()) / scale,
                                 points.width() / scale, points.height() / scale);
                EXPECT_NEAR(box.left(), line.box.left(), 2);
                EXPECT_NEAR(box.top(), line.box.top(), 2);
                EXPECT_NEAR(box.right(), line.box.right(), 2);
                EXPECT_NEAR(box.bottom(), line.box.bottom(), 2);
            }
        }
    }
}

TEST_F(PdfWordsTest, OneEmbeddedFontMapsTheWordsToUnicodeAndDrawsNothing)
{
    const QString pdf = exportTo(QStringLiteral("诗.pdf"), {});
    // name, type, encoding, embedded, subset, ToUnicode, object
    const QStringList fonts = tool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(fonts.size(), 3) << fonts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(fonts[2].contains(QRegularExpression(
        QStringLiteral("^FolvennWords +CID TrueType +Identity-H +yes +no +yes "))))
        << fonts[2].toStdString();

    // The pages look as they do without their words, and poppler has nothing to say about them.
    std::unique_ptr<BookFile> plain = makeBook(temp.file(QStringLiteral("plain.gc")), 3);
    ASSERT_TRUE(plain->savePages(3, [this](int n, QByteArray& bytes) {
        bytes = pages[n];
        return Status::Ok();
    }).ok());
    const QString plainPdf = temp.file(QStringLiteral("plain.pdf"));
    ASSERT_TRUE(ExportPdfEdition(*plain, 4, plainPdf, {.title = QStringLiteral("诗")}, report).ok());
    for (const QString& file : {pdf, plainPdf}) {
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                                  file, file + QStringLiteral("-page")});
        ASSERT_TRUE(render.waitForFinished(-1));
        EXPECT_EQ(render.exitCode(), 0);
        EXPECT_EQ(render.readAllStandardError(), QByteArray());
    }
    for (int n = 1; n <= 5; ++n) {
        const QImage withWords(QStringLiteral("%1-page-%2.png").arg(pdf).arg(n));
        ASSERT_FALSE(withWords.isNull()) << n;
        EXPECT_EQ(withWords, QImage(QStringLiteral("%1-page-%2.png").arg(plainPdf).arg(n))) << n;
    }
}

// Read as TrueType readers read it: the whole font sums to the magic number, and FreeType takes it.
TEST(EmptyTrueTypeFontTest, IsASoundTrueTypeFont)
{
    const QByteArray font = EmptyTrueTypeFont();
    ASSERT_EQ(font.size() % 4, 0);
    quint32 sum = 0;
    for (qsizetype n = 0; n < font.size(); n += 4)
        sum += quint32(quint8(font[n])) << 24 | quint32(quint8(font[n + 1])) << 16 | quint32(quint8(font[n + 2])) << 8 |
               quint8(font[n + 3]);
    EXPECT_EQ(sum, 0xB1B0AFBAu);

    TempFolder temp;
    temp.write(QStringLiteral("empty.ttf"), font);
    EXPECT_EQ(tool(QStringLiteral("fc-scan"), {QStringLiteral("--format"), QStringLiteral("%{fontformat}"),
                                               temp.file(QStringLiteral("empty.ttf"))}),
              QStringLiteral("TrueType"));
}

} // namespace
