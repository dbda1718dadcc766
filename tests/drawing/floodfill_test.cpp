#include <QImage>
#include <gtest/gtest.h>

#include "drawing/floodfill.h"

namespace {

// '.' white, '#' black, '~' nearly white: one step of blue below white.
QImage fixture(const std::vector<const char*>& rows)
{
    QImage image(int(strlen(rows[0])), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[y][x];
            image.setPixel(x, y, c == '#' ? qRgb(0, 0, 0) : c == '~' ? qRgb(255, 255, 254) : qRgb(255, 255, 255));
        }
    }
    return image;
}

// The layer as rows: 'R' where it paints, '.' where it leaves the picture alone.
std::vector<std::string> painted(const QImage& layer)
{
    std::vector<std::string> rows;
    for (int y = 0; y < layer.height(); ++y) {
        std::string row;
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb p = layer.pixel(x, y);
            row += qAlpha(p) == 0 ? '.' : p == qRgb(255, 0, 0) ? 'R' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(FloodFill, FillsTheConnectedAreaOfTheExactColourOnly)
{
    // The '~' ring is as good as white to the eye, but it is another colour: the fill stops
    // there, and the white inside the ring is not reached. Diagonal steps do not connect.
    const QImage source = fixture({
        ".....#....",
        ".~~~.#....",
        ".~.~.#.#..",
        ".~~~..#...",
        "......#...",
    });
    const QImage layer = FloodFill(source, QPoint(0, 0), qRgb(255, 0, 0));
    const std::vector<std::string> expected = {
        "RRRRR.....",
        "R...R.....",
        "R...R.....",
        "R...RR....",
        "RRRRRR....",
    };
    EXPECT_EQ(painted(layer), expected);
}

TEST(FloodFill, FromABlackPixelFillsTheBlackLineAndSpreadsAroundCorners)
{
    const QImage source = fixture({
        "..#..",
        "..###",
        "#....",
    });
    const std::vector<std::string> expected = {
        "..R..",
        "..RRR",
        ".....",
    };
    EXPECT_EQ(painted(FloodFill(source, QPoint(4, 1), qRgb(255, 0, 0))), expected);
}

TEST(FloodFill, StartOutsideThePicturePaintsNothing)
{
    const QImage source = fixture({"...", "..."});
    for (const QPoint start : {QPoint(-1, 0), QPoint(3, 0), QPoint(0, 2)})
        EXPECT_EQ(painted(FloodFill(source, start, qRgb(255, 0, 0))), (std::vector<std::string>{"...", "..."}));
}

TEST(FloodFill, FillsAWholePageSizedArea)
{
    QImage source(265, 347, QImage::Format_RGB32);
    source.fill(Qt::white);
    const QImage layer = FloodFill(source, QPoint(100, 200), qRgb(255, 0, 0));
    EXPECT_EQ(layer.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(layer.pixel(264, 346), qRgb(255, 0, 0));
}

} // namespace
