#include <QFontMetrics>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/colourvalue.h"
#include "platform/surface.h"

namespace {

constexpr qint32 white = 0xFFFFFF;
constexpr qint32 black = 0;
constexpr qint32 red = 0x0000FF;
constexpr qint32 blue = 0xFF0000;

using Scale = Surface::Scale;
using Kind = Surface::LineKind;

// A small white surface in pixels with persistent drawing, black ink.
std::unique_ptr<Surface> whiteSurface(QSize size = {12, 8})
{
    auto surface = std::make_unique<Surface>(size, Scale::Pixels);
    surface->setBackColor(white);
    surface->setForeColor(black);
    surface->setAutoRedraw(true);
    return surface;
}

// The image as text, one row a line: '.' white, '#' black, 'r' red, 'b' blue, '?' anything else.
QString ascii(const QImage& image)
{
    QString text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            switch (QColorToColourValue(image.pixelColor(x, y))) {
            case white: text += '.'; break;
            case black: text += '#'; break;
            case red: text += 'r'; break;
            case blue: text += 'b'; break;
            default: text += '?';
            }
        }
        text += '\n';
    }
    return text;
}

QString rows(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QLatin1String(line) + '\n';
    return text;
}

QColor colourAt(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFFu)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST(Surface, DrawingWithAutoRedrawOffShowsOnScreenOnlyUntilRefresh)
{
    auto surface = whiteSurface();
    surface->PSet(1, 1, blue);
    surface->setAutoRedraw(false);
    surface->PSet(2, 2, red);

    EXPECT_EQ(colourAt(surface->Screen(), 2, 2), ColourValueToQColor(red));
    EXPECT_EQ(colourAt(surface->Image(), 2, 2), ColourValueToQColor(white));
    EXPECT_EQ(surface->Point(2, 2), red) << "with AutoRedraw off Point reads the screen";

    surface->Refresh();
    EXPECT_EQ(surface->Screen(), surface->Image());
    EXPECT_EQ(colourAt(surface->Screen(), 1, 1), ColourValueToQColor(blue));
    EXPECT_EQ(colourAt(surface->Screen(), 2, 2), ColourValueToQColor(white));
}

TEST(Surface, PersistentDrawingGoesIntoTheImageAndWipesTheScreenLayer)
{
    auto surface = whiteSurface();
    surface->setAutoRedraw(false);
    surface->PSet(2, 2, red);
    surface->setAutoRedraw(true);
    EXPECT_EQ(surface->Point(2, 2), white) << "with AutoRedraw on Point reads the Image";

    surface->PSet(5, 5, blue);

    EXPECT_EQ(colourAt(surface->Image(), 5, 5), ColourValueToQColor(blue));
    EXPECT_EQ(surface->Screen(), surface->Image());
    EXPECT_EQ(surface->Point(2, 2), white);
}

TEST(Surface, ClsClearsWhatTheSwitchCoversAndHomesTheCursor)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(ColourValueToQColor(blue));
    auto surface = whiteSurface({4, 3});
    surface->setPicture(picture);
    surface->PSet(3, 0, black);
    surface->setAutoRedraw(false);
    surface->PSet(3, 2, red);

    surface->Cls();
    EXPECT_EQ(ascii(surface->Screen()), rows({"bb.#", "bb..", "...."}))
        << "with AutoRedraw off only the screen layer goes";
    EXPECT_EQ(QPointF(surface->CurrentX(), surface->CurrentY()), QPointF(0, 0));

    surface->setAutoRedraw(true);
    surface->PSet(2, 2, black);
    surface->Cls();
    EXPECT_EQ(ascii(surface->Screen()), rows({"bb..", "bb..", "...."}));
    EXPECT_EQ(QPointF(surface->CurrentX(), surface->CurrentY()), QPointF(0, 0));
}

TEST(Surface, SettingThePictureResetsTheImage)
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(ColourValueToQColor(blue));
    auto surface = whiteSurface({4, 3});
    surface->Line(0, 0, 3, 2, black, Kind::FilledBox);
    surface->setAutoRedraw(false);
    surface->PSet(3, 2, red);

    surface->setPicture(picture);
    EXPECT_EQ(ascii(surface->Screen()), rows({"bb..", "bb..", "...."}))
        << "natural size at the top left, the rest back colour, earlier drawing gone";
    EXPECT_EQ(surface->Screen(), surface->Image());

    surface->setPicture(QImage());
    EXPECT_EQ(ascii(surface->Image()), rows({"....", "....", "...."}));
}

TEST(Surface, ANewBackColourErasesTheDrawing)
{
    auto surface = whiteSurface({3, 2});
    surface->PSet(0, 0, black);
    surface->setBackColor(red);
    EXPECT_EQ(ascii(surface->Screen()), rows({"rrr", "rrr"}));
}

struct ScaleCase {
    Scale scale;
    double unit; // scale units in one pixel
};

class SurfaceScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SurfaceScaleTest, CoordinatesAreInTheCurrentScale)
{
    const double u = GetParam().unit;
    auto surface = whiteSurface({14, 14});
    surface->setScaleMode(GetParam().scale);

    surface->Line(0, 10 * u, 10 * u, 10 * u, red);
    EXPECT_EQ(colourAt(surface->Image(), 10, 10), ColourValueToQColor(red));
    EXPECT_EQ(colourAt(surface->Image(), 11, 10), ColourValueToQColor(white));
    EXPECT_EQ(colourAt(surface->Image(), 10, 11), ColourValueToQColor(white));
    EXPECT_EQ(QPointF(surface->CurrentX(), surface->CurrentY()), QPointF(10 * u, 10 * u));

    EXPECT_EQ(surface->Point(10 * u, 10 * u), red);
    EXPECT_EQ(surface->ScaleWidth(), 14 * u);
    EXPECT_EQ(surface->pixelToScale(QPointF(3, 4)), QPointF(3 * u, 4 * u));
}

INSTANTIATE_TEST_SUITE_P(Scales, SurfaceScaleTest,
                         ::testing::Values(ScaleCase{Scale::Twips, 15}, ScaleCase{Scale::Pixels, 1}));

TEST(Surface, ChangingTheScaleKeepsTheCursorInPlace)
{
    auto surface = whiteSurface();
    surface->setScaleMode(Scale::Twips);
    surface->setCurrentX(150);
    surface->setCurrentY(45);
    surface->setScaleMode(Scale::Pixels);
    EXPECT_EQ(QPointF(surface->CurrentX(), surface->CurrentY()), QPointF(10, 3));
}

struct LineCase {
    const char* name;
    QPoint from;
    QPoint to;
    Kind kind;
    Surface::Fill fill;
    QString picture;
};

class SurfaceLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SurfaceLineTest, DrawsPixelExactly)
{
    const LineCase& c = GetParam();
    auto surface = whiteSurface({6, 5});
    surface->setFillStyle(c.fill);
    surface->setFillColor(red);
    surface->Line(c.from.x(), c.from.y(), c.to.x(), c.to.y(), {}, c.kind);
    EXPECT_EQ(ascii(surface->Image()), c.picture) << c.name;
    EXPECT_EQ(QPointF(surface->CurrentX(), surface->CurrentY()), QPointF(c.to));
}

const auto transparent = Surface::Fill::Transparent;
const auto solid = Surface::Fill::Solid;

INSTANTIATE_TEST_SUITE_P(
    Kinds, SurfaceLineTest,
    ::testing::Values(
        LineCase{"line with both ends", {1, 1}, {4, 1}, Kind::Line, solid,
                 rows({"......", ".####.", "......", "......", "......"})},
        LineCase{"diagonal line", {4, 4}, {1, 1}, Kind::Line, solid,
                 rows({"......", ".#....", "..#...", "...#..", "....#."})},
        LineCase{"one-point line", {2, 2}, {2, 2}, Kind::Line, solid,
                 rows({"......", "......", "..#...", "......", "......"})},
        LineCase{"hollow box", {4, 3}, {1, 1}, Kind::Box, transparent,
                 rows({"......", ".####.", ".#..#.", ".####.", "......"})},
        LineCase{"box filled with the fill colour", {1, 1}, {4, 4}, Kind::Box, solid,
                 rows({"......", ".####.", ".#rr#.", ".#rr#.", ".####."})},
        LineCase{"box with both corners on one row", {0, 2}, {4, 2}, Kind::Box, transparent,
                 rows({"......", "......", "#####.", "......", "......"})},
        LineCase{"one-point box", {3, 3}, {3, 3}, Kind::Box, transparent,
                 rows({"......", "......", "......", "...#..", "......"})},
        LineCase{"filled box in the line colour", {1, 1}, {3, 2}, Kind::FilledBox, transparent,
                 rows({"......", ".###..", ".###..", "......", "......"})}));

TEST(Surface, CircleOutlineAndInsideFollowTheFillStyle)
{
    for (const auto fill : {transparent, solid}) {
        auto surface = whiteSurface({16, 16});
        surface->setFillStyle(fill);
        surface->setFillColor(red);
        surface->Circle(8, 8, 4, blue);
        const QImage& image = surface->Image();
        for (const QPoint edge : {QPoint(4, 8), QPoint(12, 8), QPoint(8, 4), QPoint(8, 12)})
            EXPECT_EQ(colourAt(image, edge.x(), edge.y()), ColourValueToQColor(blue)) << edge.x() << "," << edge.y();
        for (const QPoint outside : {QPoint(3, 8), QPoint(13, 8), QPoint(8, 3), QPoint(8, 13), QPoint(4, 4)})
            EXPECT_EQ(colourAt(image, outside.x(), outside.y()), ColourValueToQColor(white));
        EXPECT_EQ(colourAt(image, 8, 8), ColourValueToQColor(fill == solid ? red : white));
        EXPECT_EQ(QPointF(surface->CurrentX(), surface->CurrentY()), QPointF(8, 8));
    }
}

TEST(Surface, PointReadsWhatPSetDrewAndMinusOneOutside)
{
    auto surface = whiteSurface({5, 4});
    surface->PSet(4, 3, 0x123456);
    EXPECT_EQ(surface->Point(4, 3), 0x123456);
    EXPECT_EQ(surface->Point(3, 3), white);
    for (const QPointF outside : {QPointF(-1, 0), QPointF(5, 0), QPointF(0, 4)})
        EXPECT_EQ(surface->Point(outside.x(), outside.y()), -1) << outside.x() << "," << outside.y();
}

TEST(Surface, PaintPictureStretchesIntoTheRectangle)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, ColourValueToQColor(red));
    picture.setPixelColor(1, 0, ColourValueToQColor(blue));
    picture.setPixelColor(0, 1, ColourValueToQColor(black));
    picture.setPixelColor(1, 1, ColourValueToQColor(red));
    auto surface = whiteSurface({24, 24});
    surface->setScaleMode(Scale::Twips);

    surface->PaintPicture(picture, 4 * 15, 4 * 15, 16 * 15, 16 * 15);

    const QImage& image = surface->Image();
    EXPECT_EQ(inkBounds(image), QRect(4, 4, 16, 16));
    EXPECT_EQ(colourAt(image, 6, 6), ColourValueToQColor(red));
    EXPECT_EQ(colourAt(image, 17, 6), ColourValueToQColor(blue));
    EXPECT_EQ(colourAt(image, 6, 17), ColourValueToQColor(black));
    EXPECT_EQ(colourAt(image, 17, 17), ColourValueToQColor(red));
}

TEST(Surface, PaintPictureWithoutASizeDrawsTheNaturalSize)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(ColourValueToQColor(blue));
    auto surface = whiteSurface({10, 10});
    surface->setScaleMode(Scale::Twips);
    surface->PaintPicture(picture, 30, 45);
    EXPECT_EQ(inkBounds(surface->Image()), QRect(2, 3, 3, 2));
}

// Twelve points are sixteen pixels at 96 dots per inch, whatever the screen.
QFontMetrics sixteenPixelMetrics()
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(16);
    return QFontMetrics(font);
}

TEST(Surface, PrintDrawsAtTheCursorAndMovesOneLineDown)
{
    auto surface = whiteSurface({200, 100});
    surface->setScaleMode(Scale::Twips);
    surface->setFontName(QStringLiteral("WenQuanYi Zen Hei"));
    surface->setFontSize(12);
    surface->setCurrentX(30 * 15);
    surface->setCurrentY(20 * 15);

    surface->Print(QStringLiteral("中文"));

    const QRect ink = inkBounds(surface->Image());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 30);
    EXPECT_LE(ink.left(), 32);
    EXPECT_GE(ink.top(), 20);
    EXPECT_LE(ink.top(), 24);
    const QFontMetrics metrics = sixteenPixelMetrics();
    EXPECT_LE(ink.bottom(), 20 + metrics.height());
    EXPECT_LE(ink.right(), 30 + metrics.horizontalAdvance(QStringLiteral("中文")));
    EXPECT_GE(ink.width(), 24) << "two characters of a 16-pixel font";
    EXPECT_EQ(surface->CurrentX(), 0);
    EXPECT_EQ(surface->CurrentY(), (20 + metrics.height()) * 15);
    EXPECT_EQ(surface->TextWidth(QStringLiteral("中文")), metrics.horizontalAdvance(QStringLiteral("中文")) * 15);
    EXPECT_EQ(surface->TextHeight(QStringLiteral("中文")), metrics.height() * 15);
}

TEST(Surface, PrintingNothingOnlyMovesTheCursor)
{
    auto surface = whiteSurface({40, 40});
    surface->setFontName(QStringLiteral("WenQuanYi Zen Hei"));
    surface->setFontSize(12);
    surface->setCurrentX(7);
    const QImage before = surface->Image();

    surface->Print(QString());

    EXPECT_EQ(surface->Image(), before);
    EXPECT_EQ(QPointF(surface->CurrentX(), surface->CurrentY()), QPointF(0, sixteenPixelMetrics().height()));
}

// Every pixel that an operation changes on screen lies in a rectangle the surface reported.
TEST(Surface, ChangeNotificationsCoverEveryChangedPixel)
{
    QImage picture(5, 5, QImage::Format_RGB32);
    picture.fill(ColourValueToQColor(blue));
    const std::vector<std::pair<const char*, std::function<void(Surface&)>>> operations = {
        {"PSet", [](Surface& s) { s.PSet(3, 4, red); }},
        {"Line", [](Surface& s) { s.Line(30, 2, 2, 30, red); }},
        {"Box", [](Surface& s) { s.Line(5, 5, 20, 12, red, Kind::Box); }},
        {"Circle", [](Surface& s) { s.Circle(20, 20, 6, red); }},
        {"Print", [](Surface& s) { s.setCurrentX(10); s.setCurrentY(5); s.Print(QStringLiteral("字g")); }},
        {"PaintPicture", [&](Surface& s) { s.PaintPicture(picture, 8, 9, 12, 7); }},
        {"Picture", [&](Surface& s) { s.setPicture(picture); }},
        {"Refresh", [](Surface& s) { s.Refresh(); }},
        {"persistent drawing", [](Surface& s) { s.setAutoRedraw(true); s.PSet(1, 1, red); }},
    };
    for (const auto& [name, operation] : operations) {
        auto surface = whiteSurface({40, 40});
        surface->setFontName(QStringLiteral("WenQuanYi Zen Hei"));
        surface->setFontSize(14);
        surface->setAutoRedraw(false);
        surface->Line(0, 0, 39, 39, black, Kind::Box); // something on screen only to be wiped
        const QImage before = surface->Screen();
        QRegion reported;
        QObject::connect(surface.get(), &Surface::changed, [&](const QRect& r) { reported += r; });

        operation(*surface);

        const QImage& after = surface->Screen();
        int changedPixels = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    ++changedPixels;
                    EXPECT_TRUE(reported.contains(QPoint(x, y))) << name << " at " << x << "," << y;
                }
        EXPECT_GT(changedPixels, 0) << name;
    }
}

} // namespace

namespace {

// What Print keeps of the words it puts into the Image.
TEST(SurfacePrintedLines, KeepsThePersistentWordsWithTheirBoxesFontAndColour)
{
    auto surface = whiteSurface({200, 100});
    surface->setFontName(QStringLiteral("宋体"));
    surface->setFontSize(10);
    surface->setForeColor(red);
    surface->setAutoRedraw(false);
    surface->Print(QStringLiteral("on screen only"));
    surface->setAutoRedraw(true);
    surface->setCurrentY(20);
    surface->Print(QStringLiteral("   "));
    surface->Print(QStringLiteral("  国 A  "));

    const QFontMetrics metrics(PrintFont(QStringLiteral("宋体"), 10));
    const TextLayer lines = surface->takePrintedLines();
    ASSERT_EQ(lines.size(), 1) << "screen-only and blank prints leave no words";
    EXPECT_EQ(lines[0].text, QStringLiteral("国 A"));
    EXPECT_EQ(lines[0].box, QRect(metrics.horizontalAdvance(QStringLiteral("  ")), 20 + metrics.height(),
                                  metrics.horizontalAdvance(QStringLiteral("国 A")), metrics.height()));
    EXPECT_EQ(lines[0].direction, PrintedLine::Direction::Across);
    EXPECT_EQ(lines[0].points, 10);
    EXPECT_EQ(lines[0].colour, QColor(Qt::red));
    EXPECT_TRUE(surface->takePrintedLines().isEmpty()) << "taken once";
}

TEST(SurfacePrintedLines, ANewPictureForgetsTheWordsOfThePageBefore)
{
    auto surface = whiteSurface({200, 100});
    surface->Print(QStringLiteral("old page"));
    surface->setPicture(QImage());
    surface->Print(QStringLiteral("new page"));
    const TextLayer lines = surface->takePrintedLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].text, QStringLiteral("new page"));
}

// Printed down, one character a line, a column is one line; a blank line or another x starts
// another; words past the edge are cut at it, and words wholly off the Image are not kept.
TEST(SurfacePrintedLines, DownwardPrintsMakeColumnsCutAtTheEdge)
{
    auto surface = whiteSurface({100, 60});
    surface->setFontSize(9);
    surface->setPrintDirection(PrintedLine::Direction::Down);
    const auto column = [&](int x, const QString& characters) {
        surface->setCurrentY(0);
        for (const QChar c : characters) {
            surface->setCurrentX(x);
            surface->Print(c == u'|' ? QString() : QString(c));
        }
    };
    column(10, QStringLiteral("春眠|不觉晓晓晓晓晓晓晓"));
    column(40, QStringLiteral("处处"));
    column(150, QStringLiteral("外"));

    const TextLayer lines = surface->takePrintedLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].text, QStringLiteral("春眠"));
    EXPECT_EQ(lines[1].text.left(2), QStringLiteral("不觉"));
    EXPECT_EQ(lines[1].box.bottom(), 59) << "cut at the bottom edge";
    EXPECT_EQ(lines[2].text, QStringLiteral("处处"));
    for (const PrintedLine& line : lines) {
        EXPECT_EQ(line.direction, PrintedLine::Direction::Down);
        EXPECT_GT(line.box.height(), line.box.width());
    }
}

} // namespace
