// Times the flood fill of a whole 265 × 347 page, alone and as the fill tool draws it into a
// page view, and prints the median against the 2 ms target. Exit code 1 when it is missed.
//   bench_fill [RUNS]   (default 2000)
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "drawing/filltool.h"
#include "drawing/floodfill.h"
#include "platform/pagesize.h"
#include "platform/surface.h"

namespace {

constexpr double kTargetMs = 2.0;

// The median of runs of work, in milliseconds.
double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    QTextStream out(stdout);

    // A page with a frame and a few holes, so the fill turns corners as on a real page.
    QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 40; y < 300; y += 37) {
        for (int x = 30; x < 230; x += 41)
            page.setPixel(x, y, qRgb(0, 0, 0));
    }
    const double fillAlone = medianMs(runs, [&] { FloodFill(page, QPoint(5, 5), qRgb(255, 0, 0)); });

    Surface view(QSize(kPageWidth, kPageHeight));
    view.setBackgroundPicture(page);
    view.setPersistent(true);
    const FillTool tool;
    bool red = false;
    const double fillInView = medianMs(runs, [&] {
        // Alternate colours so every run fills the whole page.
        red = !red;
        tool.draw(view, {}, {5, 5}, red ? Qt::red : Qt::green);
    });

    out << "flood fill of a 265 x 347 page, median of " << runs << " runs\n"
        << "  FloodFill alone:          " << fillAlone << " ms\n"
        << "  fill tool into the view:  " << fillInView << " ms   (target < " << kTargetMs << " ms)\n";
    return fillInView < kTargetMs ? 0 : 1;
}
