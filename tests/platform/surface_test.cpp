/*
 * Tests the drawing surface, which keeps a persistent image and a screen-only overlay shown over
 * it. Helpers render small images as text, one character per pixel, so expected pictures can be
 * written out row by row. The tests cover pixel-exact lines, boxes and circles, stretched images,
 * text placement and cursor moves, change notifications, and the printed lines recorded for
 * persistent text. Every surface starts white, with black ink and persistent drawing on.
 */
#include <QFontMetrics>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/surface.h"

namespace {

const QColor white = Qt::white;
const QColor black = Qt::black;
const QColor red = Qt::red;
const QColor blue = Qt::blue;

// What a line case draws: a line, a box filled as the fill style says, or a box in the colour.
enum class Kind { Line, Box, FilledBox };

// A small white surface in pixels with persistent drawing, black ink.
std::unique_ptr<Surface> whiteSurface(QSize size = {12, 8})
{
    auto surface = std::make_unique<Surface>(size);
    surface->setBackgroundColour(white);
    surface->setPenColour(black);
    // Drawing goes into the image by default. Tests switch persistence off to draw on the overlay
    // only.
    surface->setPersistent(true);
    return surface;
}

// The image as text, one row a line: '.' white, '#' black, 'r' red, 'b' blue, '?' anything else.
QString ascii(const QImage& image)
{
    QString text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Colours are compared exactly, so any blended or antialiased pixel shows as '?' and
            // cannot match an expected picture.
            text += colour == white ? '.' : colour == black ? '#' : colour == red ? 'r' : colour == blue ? 'b' : '?';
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

TEST(Surface, DrawingWhileNotPersistentShowsOnScreenOnlyUntilTheOverlayIsCleared)
{
    auto surface = whiteSurface();
    // Persistent here, so the blue goes into the image.
    surface->setPixel(QPointF(1, 1), blue);
    surface->setPersistent(false);
    // No longer persistent, so the red goes only to the overlay.
    surface->setPixel(QPointF(2, 2), red);

    EXPECT_EQ(colourAt(surface->shownImage(), 2, 2), red);
    EXPECT_EQ(colourAt(surface->image(), 2, 2), white);
    EXPECT_EQ(surface->pixel(QPointF(2, 2)), red) << "a surface that is not persistent reads what is shown";

    // Clearing the overlay leaves the image alone: the persistent blue stays and the overlay's red
    // goes.
    surface->clearOverlay();
    EXPECT_EQ(surface->shownImage(), surface->image());
    EXPECT_EQ(colourAt(surface->shownImage(), 1, 1), blue);
    EXPECT_EQ(colourAt(surface->shownImage(), 2, 2), white);
}

TEST(Surface, PersistentDrawingGoesIntoTheImageAndWipesTheScreenLayer)
{
    auto surface = whiteSurface();
    surface->setPersistent(false);
    surface->setPixel(QPointF(2, 2), red);
    // Turning persistence back on does not copy the overlay's red into the image.
    surface->setPersistent(true);
    EXPECT_EQ(surface->pixel(QPointF(2, 2)), white) << "a persistent surface reads the image";

    surface->setPixel(QPointF(5, 5), blue);

    EXPECT_EQ(colourAt(surface->image(), 5, 5), blue);
    EXPECT_EQ(surface->shownImage(), surface->image());
    EXPECT_EQ(surface->pixel(QPointF(2, 2)), white);
}

TEST(Surface, ClearClearsWhatPersistenceCoversAndHomesTheCursor)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(blue);
    auto surface = whiteSurface({4, 3});
    // The 2 by 2 blue picture covers the top-left corner, and the rest of the 4 by 3 surface stays
    // white.
    surface->setBackgroundPicture(picture);
    surface->setPixel(QPointF(3, 0), black);
    surface->setPersistent(false);
    surface->setPixel(QPointF(3, 2), red);

    // The red overlay pixel at (3,2) goes, while the persistent black at (3,0) stays.
    surface->clear();
    EXPECT_EQ(ascii(surface->shownImage()), rows({"bb.#", "bb..", "...."}))
        << "not persistent, only the overlay goes";
    EXPECT_EQ(surface->textPosition(), QPointF(0, 0));

    surface->setPersistent(true);
    surface->setPixel(QPointF(2, 2), black);
    // With persistence on, clear removes the persistent drawing but keeps the background picture,
    // so only the blue corner remains.
    surface->clear();
    EXPECT_EQ(ascii(surface->shownImage()), rows({"bb..", "bb..", "...."}));
    EXPECT_EQ(surface->textPosition(), QPointF(0, 0));
}

TEST(Surface, SettingTheBackgroundPictureResetsTheImage)
{
    // An ARGB picture, to show a picture with alpha is laid down the same way.
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(blue);
    auto surface = whiteSurface({4, 3});
    surface->fillRect(QPointF(0, 0), QPointF(3, 2), black);
    surface->setPersistent(false);
    surface->setPixel(QPointF(3, 2), red);

    surface->setBackgroundPicture(picture);
    EXPECT_EQ(ascii(surface->shownImage()), rows({"bb..", "bb..", "...."}))
        << "natural size at the top left, the rest back colour, earlier drawing gone";
    EXPECT_EQ(surface->shownImage(), surface->image());

    // A null picture leaves only the back colour.
    surface->setBackgroundPicture(QImage());
    EXPECT_EQ(ascii(surface->image()), rows({"....", "....", "...."}));
}

TEST(Surface, ANewBackColourErasesTheDrawing)
{
    auto surface = whiteSurface({3, 2});
    surface->setPixel(QPointF(0, 0), black);
    // On this 3 by 2 surface, all six pixels turn red and the black pixel is lost.
    surface->setBackgroundColour(red);
    EXPECT_EQ(ascii(surface->shownImage()), rows({"rrr", "rrr"}));
}

TEST(Surface, CoordinatesArePixelsRoundedWhereTheyDraw)
{
    auto surface = whiteSurface({14, 14});

    // Worked rounding: y 10.4 rounds to row 10 and x 9.6 to column 10, so the line ends at (10,10)
    // and touches neither (11,10) nor (10,11).
    surface->drawLine(QPointF(0, 10.4), QPointF(9.6, 10.4), red);
    EXPECT_EQ(colourAt(surface->image(), 10, 10), red);
    EXPECT_EQ(colourAt(surface->image(), 11, 10), white);
    EXPECT_EQ(colourAt(surface->image(), 10, 11), white);
    EXPECT_EQ(surface->textPosition(), QPointF(9.6, 10.4)) << "the cursor keeps the fraction";

    EXPECT_EQ(surface->pixel(QPointF(10, 10)), red);
    EXPECT_EQ(surface->width(), 14);
}

// One parameterised drawing case: its two points, what to draw between them, the fill style, and
// the expected picture as rows of text.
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
    surface->setFillColour(red);
    switch (c.kind) {
    // drawLine and drawRect take no colour here, so they draw in the black pen colour.
    case Kind::Line: surface->drawLine(c.from, c.to); break;
    case Kind::Box: surface->drawRect(c.from, c.to); break;
    // FilledBox passes the pen colour explicitly, so the result does not depend on the red fill
    // colour.
    case Kind::FilledBox: surface->fillRect(c.from, c.to, surface->penColour()); break;
    }
    EXPECT_EQ(ascii(surface->image()), c.picture) << c.name;
    // Every kind leaves the text cursor at the second point.
    EXPECT_EQ(surface->textPosition(), QPointF(c.to));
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
        surface->setFillColour(red);
        // A radius-4 circle centred on (8,8) touches (4,8), (12,8), (8,4) and (8,12). It stays off
        // (3,8) and the corner (4,4), which is about 5.7 from the centre.
        surface->drawCircle(QPointF(8, 8), 4, blue);
        const QImage& image = surface->image();
        for (const QPoint edge : {QPoint(4, 8), QPoint(12, 8), QPoint(8, 4), QPoint(8, 12)})
            EXPECT_EQ(colourAt(image, edge.x(), edge.y()), blue) << edge.x() << "," << edge.y();
        for (const QPoint outside : {QPoint(3, 8), QPoint(13, 8), QPoint(8, 3), QPoint(8, 13), QPoint(4, 4)})
            EXPECT_EQ(colourAt(image, outside.x(), outside.y()), white);
        // The centre shows the fill colour only with the solid style, while the outline is blue in
        // both.
        EXPECT_EQ(colourAt(image, 8, 8), fill == solid ? red : white);
        EXPECT_EQ(surface->textPosition(), QPointF(8, 8));
    }
}

TEST(Surface, PixelReadsWhatSetPixelDrewAndNothingOutside)
{
    auto surface = whiteSurface({5, 4});
    const QColor odd(0x12, 0x34, 0x56);
    surface->setPixel(QPointF(4, 3), odd);
    EXPECT_EQ(surface->pixel(QPointF(4, 3)), odd);
    EXPECT_EQ(surface->pixel(QPointF(3, 3)), white);
    // Reading left of the surface, or one past its last column or row, gives an invalid colour.
    for (const QPointF outside : {QPointF(-1, 0), QPointF(5, 0), QPointF(0, 4)})
        EXPECT_FALSE(surface->pixel(outside).isValid()) << outside.x() << "," << outside.y();
}

TEST(Surface, DrawImageStretchesIntoTheRectangle)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, red);
    picture.setPixelColor(1, 0, blue);
    picture.setPixelColor(0, 1, black);
    picture.setPixelColor(1, 1, red);
    auto surface = whiteSurface({24, 24});

    // Each source pixel becomes an 8 by 8 block, since 16 / 2 = 8. So (6,6) sits in the top-left
    // red block and (17,17) in the bottom-right red block.
    surface->drawImage(QRect(4, 4, 16, 16), picture);

    const QImage& image = surface->image();
    EXPECT_EQ(inkBounds(image), QRect(4, 4, 16, 16));
    EXPECT_EQ(colourAt(image, 6, 6), red);
    EXPECT_EQ(colourAt(image, 17, 6), blue);
    EXPECT_EQ(colourAt(image, 6, 17), black);
    EXPECT_EQ(colourAt(image, 17, 17), red);
}

TEST(Surface, DrawImageWithoutASizeDrawsTheNaturalSize)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(blue);
    auto surface = whiteSurface({10, 10});
    // Drawing at a point uses the picture's own 3 by 2 size, so the ink starts at (2,3) with that
    // size.
    surface->drawImage(QPoint(2, 3), picture);
    EXPECT_EQ(inkBounds(surface->image()), QRect(2, 3, 3, 2));
}

// Twelve points are sixteen pixels at 96 dots per inch, whatever the screen.
QFontMetrics sixteenPixelMetrics()
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    // 12 points at 96 dots per inch is 12 * 96 / 72 = 16 pixels.
    font.setPixelSize(16);
    return QFontMetrics(font);
}

TEST(Surface, DrawTextDrawsAtTheCursorAndMovesOneLineDown)
{
    auto surface = whiteSurface({200, 100});
    surface->setFontFamily(QStringLiteral("WenQuanYi Zen Hei"));
    surface->setFontPointSize(12);
    surface->setTextPosition(QPointF(30, 20));

    surface->drawText(QStringLiteral("中文"));

    const QRect ink = inkBounds(surface->image());
    ASSERT_FALSE(ink.isEmpty());
    // The ranges leave a few pixels of slack for where glyph ink begins inside its character cell.
    EXPECT_GE(ink.left(), 30);
    EXPECT_LE(ink.left(), 32);
    EXPECT_GE(ink.top(), 20);
    EXPECT_LE(ink.top(), 24);
    const QFontMetrics metrics = sixteenPixelMetrics();
    EXPECT_LE(ink.bottom(), 20 + metrics.height());
    EXPECT_LE(ink.right(), 30 + metrics.horizontalAdvance(QStringLiteral("中文")));
    EXPECT_GE(ink.width(), 24) << "two characters of a 16-pixel font";
    // After drawing, the cursor returns to x 0 and moves down one line height, like a line break.
    EXPECT_EQ(surface->textPosition().x(), 0);
    EXPECT_EQ(surface->textPosition().y(), 20 + metrics.height());
    EXPECT_EQ(surface->textWidth(QStringLiteral("中文")), metrics.horizontalAdvance(QStringLiteral("中文")));
    EXPECT_EQ(surface->lineHeight(), metrics.height());
}

TEST(Surface, DrawingNoTextOnlyMovesTheCursor)
{
    auto surface = whiteSurface({40, 40});
    surface->setFontFamily(QStringLiteral("WenQuanYi Zen Hei"));
    surface->setFontPointSize(12);
    // A non-zero x shows that even empty text sends x back to 0.
    surface->setTextX(7);
    const QImage before = surface->image();

    surface->drawText(QString());

    EXPECT_EQ(surface->image(), before);
    // Empty text still moves the cursor down one line height from y 0.
    EXPECT_EQ(surface->textPosition(), QPointF(0, sixteenPixelMetrics().height()));
}

// Every pixel that an operation changes on screen lies in a rectangle the surface reported.
TEST(Surface, ChangeNotificationsCoverEveryChangedPixel)
{
    QImage picture(5, 5, QImage::Format_RGB32);
    picture.fill(blue);
    // Each operation runs on a fresh surface that already shows a screen-only frame. Operations
    // that wipe the overlay therefore change pixels far from where they draw.
    const std::vector<std::pair<const char*, std::function<void(Surface&)>>> operations = {
        {"setPixel", [](Surface& s) { s.setPixel(QPointF(3, 4), red); }},
        {"drawLine", [](Surface& s) { s.drawLine(QPointF(30, 2), QPointF(2, 30), red); }},
        {"drawRect", [](Surface& s) { s.drawRect(QPointF(5, 5), QPointF(20, 12), red); }},
        {"drawCircle", [](Surface& s) { s.drawCircle(QPointF(20, 20), 6, red); }},
        {"drawText", [](Surface& s) { s.setTextPosition(QPointF(10, 5)); s.drawText(QStringLiteral("字g")); }},
        {"drawImage", [&](Surface& s) { s.drawImage(QRect(8, 9, 12, 7), picture); }},
        {"setBackgroundPicture", [&](Surface& s) { s.setBackgroundPicture(picture); }},
        {"clearOverlay", [](Surface& s) { s.clearOverlay(); }},
        {"persistent drawing", [](Surface& s) { s.setPersistent(true); s.setPixel(QPointF(1, 1), red); }},
    };
    for (const auto& [name, operation] : operations) {
        auto surface = whiteSurface({40, 40});
        surface->setFontFamily(QStringLiteral("WenQuanYi Zen Hei"));
        surface->setFontPointSize(14);
        surface->setPersistent(false);
        // Persistent drawing, a new background picture and clearing the overlay must each report
        // this frame's removal as well as their own drawing.
        surface->drawRect(QPointF(0, 0), QPointF(39, 39), black); // something on screen only to be wiped
        const QImage before = surface->shownImage();
        QRegion reported;
        // Reports are gathered into a region, so several rectangles from one operation can cover
        // the changes between them.
        QObject::connect(surface.get(), &Surface::changed, [&](const QRect& r) { reported += r; });

        operation(*surface);

        const QImage& after = surface->shownImage();
        int changedPixels = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    ++changedPixels;
                    EXPECT_TRUE(reported.contains(QPoint(x, y))) << name << " at " << x << "," << y;
                }
        // Each operation must change something, so no case can pass by drawing nothing and
        // reporting nothing.
        EXPECT_GT(changedPixels, 0) << name;
    }
}

} // namespace

namespace {

// What drawText keeps of the words it puts into the image.
TEST(SurfacePrintedLines, KeepsThePersistentWordsWithTheirBoxesFontAndColour)
{
    auto surface = whiteSurface({200, 100});
    surface->setFontFamily(QStringLiteral("宋体"));
    surface->setFontPointSize(10);
    surface->setPenColour(red);
    // Text drawn while not persistent is shown only and records no printed line.
    surface->setPersistent(false);
    surface->drawText(QStringLiteral("on screen only"));
    surface->setPersistent(true);
    // Keeps the x that the screen-only text left the cursor at, which is 0, and sets y to 20.
    surface->setTextPosition(QPointF(surface->textPosition().x(), 20));
    surface->drawText(QStringLiteral("   "));
    // Worked box: the leading spaces are trimmed from the text, but their width moves the box's
    // left edge. The box's top is 20 plus one line height, because the blank print before it moved
    // the cursor down a line.
    surface->drawText(QStringLiteral("  国 A  "));

    const QFontMetrics metrics(SurfaceFont(QStringLiteral("宋体"), 10));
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
    surface->drawText(QStringLiteral("old page"));
    // A new background picture, even a null one, drops the lines recorded so far.
    surface->setBackgroundPicture(QImage());
    surface->drawText(QStringLiteral("new page"));
    const TextLayer lines = surface->takePrintedLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].text, QStringLiteral("new page"));
}

// Printed down, one character a line, a column is one line; a blank line or another x starts
// another; words past the edge are cut at it, and words wholly off the image are not kept.
TEST(SurfacePrintedLines, DownwardPrintsMakeColumnsCutAtTheEdge)
{
    auto surface = whiteSurface({100, 60});
    surface->setFontPointSize(9);
    surface->setPrintDirection(PrintedLine::Direction::Down);
    // Prints one character at a time and resets x before each, because drawText sends x back to 0.
    // A '|' prints empty text, leaving a blank line that ends the column.
    const auto column = [&](int x, const QString& characters) {
        // Each column starts at the top, at y 0.
        surface->setTextPosition(QPointF(surface->textPosition().x(), 0));
        for (const QChar c : characters) {
            surface->setTextX(x);
            surface->drawText(c == u'|' ? QString() : QString(c));
        }
    };
    // The long run after the blank line goes past the 60-pixel bottom, so its line is cut at row
    // 59.
    column(10, QStringLiteral("春眠|不觉晓晓晓晓晓晓晓"));
    column(40, QStringLiteral("处处"));
    // x 150 lies outside the 100-pixel width, so that character is not kept and three lines
    // remain.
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
