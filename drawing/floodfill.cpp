#include "drawing/floodfill.h"

#include <algorithm>
#include <vector>

QImage FloodFill(const QImage& source, QPoint start, QRgb ink)
{
    QImage layer(source.size(), QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    if (!source.rect().contains(start))
        return layer;
    const QImage pixels = source.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    const QRgb target = pixels.pixel(start);
    const QRgb paint = ink | 0xFF000000u;
    // A painted pixel of the layer is opaque, which also marks it as done.
    auto matches = [&](int x, int y) {
        return reinterpret_cast<const QRgb*>(layer.constScanLine(y))[x] == 0
               && reinterpret_cast<const QRgb*>(pixels.constScanLine(y))[x] == target;
    };

    // Scanline fill: each popped seed grows into its whole run, and the rows above and
    // below get one seed per run of matching pixels.
    std::vector<QPoint> seeds{start};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        const int y = seed.y();
        if (!matches(seed.x(), y))
            continue;
        int left = seed.x();
        while (left > 0 && matches(left - 1, y))
            --left;
        int right = seed.x();
        while (right + 1 < width && matches(right + 1, y))
            ++right;
        auto* row = reinterpret_cast<QRgb*>(layer.scanLine(y));
        std::fill(row + left, row + right + 1, paint);
        for (const int next : {y - 1, y + 1}) {
            if (next < 0 || next >= height)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool m = matches(x, next);
                if (m && !inRun)
                    seeds.emplace_back(x, next);
                inRun = m;
            }
        }
    }
    return layer;
}
