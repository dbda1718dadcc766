#include "bench/benchsupport.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>

#include "platform/jpegencoder.h"
#include "platform/pagesize.h"

QImage SamplePage(int n)
{
    QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
    QRandomGenerator random(quint32(n + 1));
    for (int y = 0; y < page.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const int noise = int(random.bounded(48));
            line[x] = qRgb((x + n + noise) % 256, (y + noise) % 256, (x * y / 64 + noise) % 256);
        }
    }
    return page;
}

QByteArray SamplePageJpeg(int n)
{
    QByteArray bytes;
    int status = 0;
    defaultJpegEncoder().encode(SamplePage(n), kPageJpegQuality, bytes, status);
    return bytes;
}

double BestMilliseconds(int runs, const std::function<void()>& setUp, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        setUp();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}
