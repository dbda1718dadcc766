/*
 * Paints the picker's gradient preview: one vertical line per column in that column's mixed
 * colour, then a scale drawn into a mask and applied by inverting each covered pixel, so it stays
 * visible over any colour.
 */
#include "colour/gradientpreview.h"

#include <QFont>
#include <QPainter>

#include "colour/gradientmix.h"
#include "platform/surface.h"
#include "platform/colourvalue.h"

namespace {

// The preview's scale: a line across at two thirds of the height, a tick every tenth of the
// width and the tick numbers, each pixel of it inverting what lies under it.
QImage WithInvertedScale(const QImage& preview)
{
    const int w = preview.width();
    const int lineY = qRound(preview.height() * 2 / 3.0);
    // At least 1 so the tick loop always advances; a width of 300 gives a tick every 30 pixels.
    const int step = qMax(1, qRound(w / 10.0));
    QImage mask(preview.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setPen(Qt::black);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(7);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.drawLine(0, lineY, w - 1, lineY);
        for (int t = 0, n = 0; t <= w; t += step, ++n) {
            // Each tick sits one pixel left of its tenth; the first lies at −1, outside the image,
            // and n = 0 gets no number.
            painter.drawLine(t - 1, lineY - 4, t - 1, lineY);
            if (n > 0)
                painter.drawText(QPoint(t - 7, lineY + 1 + painter.fontMetrics().ascent()), QString::number(n));
        }
    }
    QImage result = preview.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(mask.pixel(x, y)) > 0)
                result.setPixel(x, y, result.pixel(x, y) ^ 0x00FFFFFF);
    return result;
}

} // namespace

void DrawGradientPreview(Surface& preview, qint32 from, qint32 to, int step)
{
    const int width = preview.size().width();
    for (int i = 0; i < 256 && i < width; ++i)
        preview.drawLine(QPointF(i, 0), QPointF(i, preview.height()),
                         ColourValueToQColor(GradientColour(from, to, i, step)));
    preview.drawImage(QPoint(0, 0), WithInvertedScale(preview.image()));
}
