#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "freetext/printedpage.h"
#include "platform/pagesize.h"
#include "widgets/seethroughtextbox.h"
#include "widgets/controlplacement.h"

namespace {

const QSize kPage(kPageWidth, kPageHeight);
const QRect kTextBox = TwipsRect(580, 650, 2625, 3950);

QImage gradientPage(QSize size)
{
    QImage page(size, QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            page.setPixel(x, y, qRgb(120 + x * 135 / size.width(), 110 + y * 145 / size.height(), 200));
    return page;
}

QString manyLines()
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("第%1行 free text 自由文字印在页上，长的行会折到下一行去。").arg(i).left(6 + (i * 7) % 30);
    return lines.join(QLatin1Char('\n'));
}

// The page as it was printed before: the page area, with the picture and the box over it,
// rendered whole. The renderer must give the same pixels.
struct Shown {
    const char* family;
    double points;
    QRgb colour;
    int topLine;
};

class PrintedPageTest : public ::testing::TestWithParam<Shown> {};

TEST_P(PrintedPageTest, GivesThePixelsOfTheRenderedPageArea)
{
    const QImage picture = gradientPage(kPage);
    QWidget area;
    area.setFixedSize(kPage);
    auto* view = new QLabel(&area);
    view->setGeometry(QRect(QPoint(), kPage));
    view->setScaledContents(true);
    view->setPixmap(QPixmap::fromImage(picture));
    auto* box = new SeeThroughTextBox(&area);
    box->setGeometry(kTextBox);
    QFont font(QString::fromLatin1(GetParam().family));
    font.setPointSizeF(GetParam().points);
    box->setFont(font);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Text, QColor::fromRgb(GetParam().colour));
    box->setPalette(colours);
    box->setPlainText(manyLines());
    box->SetTextBoxBackground(picture);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    box->verticalScrollBar()->setValue(GetParam().topLine);
    // Away from the box, as when a button is pressed: no cursor is drawn.
    view->setFocus();

    QImage rendered(kPage, QImage::Format_RGB32);
    area.render(&rendered, QPoint(), QRegion(rendered.rect()));

    ShownText shown;
    shown.document = box->document();
    shown.firstBlock = box->firstVisibleBlock();
    shown.offset = box->contentOffset();
    shown.area = QRect(box->viewport()->mapTo(&area, QPoint()), box->viewport()->size());
    shown.colour = box->palette().color(QPalette::Text);
    shown.cursorWidth = box->cursorWidth();
    const QImage printed = PrintedPage(picture, kPage, shown);

    ASSERT_EQ(printed.size(), rendered.size());
    int differing = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x)
            differing += printed.pixel(x, y) != rendered.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // The text is there to compare.
    EXPECT_NE(printed.copy(shown.area), picture.copy(shown.area));
}

INSTANTIATE_TEST_SUITE_P(Boxes, PrintedPageTest,
                         ::testing::Values(Shown{"AR PL UMing CN", 12, 0xFF000000, 0},
                                           Shown{"WenQuanYi Zen Hei", 9, 0xFFC00020, 7},
                                           Shown{"AR PL UMing CN", 20.5, 0xFF2040A0, 33}));

// The picture is stretched over the page, but the box shows it at its natural size, as the
// box cuts its background from the picture unscaled.
TEST(PrintedPage, StretchesThePictureButNotUnderTheBox)
{
    const QImage small = gradientPage(QSize(100, 200));
    ShownText shown;
    shown.area = QRect(10, 20, 50, 60);
    const QImage page = PrintedPage(small, kPage, shown);
    const QImage stretched = small.scaled(kPage, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_EQ(page.pixel(200, 300), stretched.pixel(200, 300));
    EXPECT_EQ(page.pixel(5, 5), stretched.pixel(5, 5));
    EXPECT_EQ(page.pixel(10, 20), small.pixel(10, 20));
    EXPECT_EQ(page.pixel(59, 79), small.pixel(59, 79));
    EXPECT_EQ(page.copy(shown.area), small.copy(shown.area).convertToFormat(QImage::Format_RGB32));
}

// Lines past the text area's bottom stay off the page, and nothing outside the area changes.
TEST(PrintedPage, TextStaysInsideTheBox)
{
    const QImage picture = gradientPage(kPage);
    // A box lays the text out; it stays off the page.
    QPlainTextEdit box;
    box.setFrameShape(QFrame::NoFrame);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setFixedSize(120, 400);
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSize(14);
    box.setFont(font);
    box.setPlainText(manyLines());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QTextDocument& document = *box.document();

    ShownText shown;
    shown.document = &document;
    shown.firstBlock = document.firstBlock();
    shown.offset = QPointF(0, document.documentMargin());
    shown.area = QRect(30, 40, 120, 90);
    shown.colour = Qt::black;
    const QImage page = PrintedPage(picture, kPage, shown);

    int inkInside = 0;
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x) {
            const bool inside = shown.area.contains(x, y);
            if (!inside)
                ASSERT_EQ(page.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
            else
                inkInside += qGray(page.pixel(x, y)) < 60;
        }
    EXPECT_GT(inkInside, 200);
}

} // namespace
