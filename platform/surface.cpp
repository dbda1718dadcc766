#include "platform/surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "platform/colourvalue.h"

namespace {

// Fonts are sized at 96 dots per inch whatever the screen says, so a page looks the same
// on every machine.
int pointsToPixels(double points)
{
    return qMax(1, qRound(points * 96 / 72));
}

// The pixel rectangle with both corners inside it.
QRect cornersRect(QPoint a, QPoint b)
{
    return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
                 QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y())));
}

} // namespace

QFont PrintFont(const QString& name, double points)
{
    QFont font(name);
    font.setPixelSize(pointsToPixels(points));
    return font;
}

template <typename Paint>
void Surface::draw(const QRect& area, Paint paint)
{
    QRect changedArea = area & image_.rect();
    QImage* target = nullptr;
    if (autoRedraw_) {
        // The persistent drawing is shown by a repaint from the Image, which wipes the screen.
        changedArea |= overlayArea_;
        dropOverlay();
        target = &image_;
    } else {
        if (screen_.isNull())
            screen_ = image_;
        overlayArea_ |= changedArea;
        target = &screen_;
    }
    QPainter painter(target);
    paint(painter);
    painter.end();
    if (!changedArea.isEmpty())
        emit changed(changedArea);
}

Surface::Surface(QSize pixelSize, Scale scale, QObject* parent)
    : QObject(parent), image_(pixelSize, QImage::Format_RGB32), scale_(scale),
      font_(QStringLiteral("宋体"))
{
    setFontSize(9);
    restoreBackground();
}

void Surface::setPicture(const QImage& picture)
{
    picture_ = picture;
    printed_.clear();
    downContinuesAt_.reset();
    restoreBackground();
}

void Surface::setFontSize(double points)
{
    fontSize_ = points;
    font_.setPixelSize(pointsToPixels(points));
}

void Surface::setBackColor(qint32 color)
{
    backColor_ = color;
    restoreBackground();
}

void Surface::setSeeThrough(bool on)
{
    seeThrough_ = on;
    restoreBackground();
}

void Surface::Print(const QString& text)
{
    const QFontMetrics metrics(font_);
    if (!text.isEmpty()) {
        const QPoint topLeft = cursor_.toPoint();
        const QPoint baseline = topLeft + QPoint(0, metrics.ascent());
        // The bounding rectangle is only approximate; the margin covers antialiased edges.
        const QRect area = (metrics.boundingRect(text).translated(baseline)
                            | QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())))
                               .adjusted(-2, -2, 2, 2);
        draw(area, [&](QPainter& painter) {
            painter.setFont(font_);
            painter.setPen(ColourValueToQColor(foreColor_));
            painter.drawText(baseline, text);
        });
        if (autoRedraw_)
            rememberPrinted(text, topLeft);
    }
    cursor_ = QPointF(0, cursor_.y() + metrics.height());
}

void Surface::rememberPrinted(const QString& text, QPoint topLeft)
{
    std::optional<PrintedLine> printed = PrintedLineAt(text, topLeft, font_, fontSize_, image_.rect());
    const bool down = printDirection_ == PrintedLine::Direction::Down;
    const bool continues = down && downContinuesAt_ == topLeft;
    downContinuesAt_.reset();
    if (!printed)
        return;
    if (down)
        downContinuesAt_ = topLeft + QPoint(0, QFontMetrics(font_).height());
    if (continues) {
        PrintedLine& line = printed_.last();
        line.text += printed->text;
        line.box |= printed->box;
        return;
    }
    printed->direction = printDirection_;
    printed->colour = ColourValueToQColor(foreColor_);
    printed_.append(std::move(*printed));
}

double Surface::TextWidth(const QString& text) const
{
    return fromPixels(QFontMetrics(font_).horizontalAdvance(text));
}

double Surface::TextHeight(const QString&) const
{
    return fromPixels(QFontMetrics(font_).height());
}

void Surface::Line(double x1, double y1, double x2, double y2, std::optional<qint32> color,
                   LineKind kind)
{
    const QPoint from = scaleToPixel({x1, y1});
    const QPoint to = scaleToPixel({x2, y2});
    const QColor ink = ColourValueToQColor(color.value_or(foreColor_));
    const QRect box = cornersRect(from, to);
    draw(box.adjusted(-drawWidth_, -drawWidth_, drawWidth_, drawWidth_), [&](QPainter& painter) {
        switch (kind) {
        case LineKind::Line:
            painter.setPen(pen(ink));
            painter.drawLine(from, to);
            break;
        case LineKind::FilledBox:
            painter.fillRect(box, ink);
            break;
        case LineKind::Box: {
            if (fillStyle_ == Fill::Solid)
                painter.fillRect(box, ColourValueToQColor(fillColor_));
            painter.setPen(pen(ink));
            // Four lines rather than drawRect, which draws nothing for a one-pixel box.
            const QLine sides[] = {{box.topLeft(), box.topRight()},
                                   {box.topRight(), box.bottomRight()},
                                   {box.bottomRight(), box.bottomLeft()},
                                   {box.bottomLeft(), box.topLeft()}};
            painter.drawLines(sides, 4);
            break;
        }
        }
    });
    cursor_ = pixelPosition({x2, y2});
}

void Surface::Circle(double x, double y, double radius, std::optional<qint32> color)
{
    const QPoint centre = scaleToPixel({x, y});
    const int r = qRound(toPixels(radius));
    const int reach = r + drawWidth_;
    draw(QRect(centre - QPoint(reach, reach), centre + QPoint(reach, reach)), [&](QPainter& painter) {
        painter.setPen(pen(ColourValueToQColor(color.value_or(foreColor_))));
        if (fillStyle_ == Fill::Solid)
            painter.setBrush(ColourValueToQColor(fillColor_));
        painter.drawEllipse(centre, r, r);
    });
    cursor_ = pixelPosition({x, y});
}

void Surface::PSet(double x, double y, std::optional<qint32> color)
{
    const QPoint at = scaleToPixel({x, y});
    draw(QRect(at, at).adjusted(-drawWidth_, -drawWidth_, drawWidth_, drawWidth_), [&](QPainter& painter) {
        painter.setPen(pen(ColourValueToQColor(color.value_or(foreColor_))));
        painter.drawPoint(at);
    });
    cursor_ = pixelPosition({x, y});
}

qint32 Surface::Point(double x, double y) const
{
    const QPoint at = scaleToPixel({x, y});
    if (!image_.rect().contains(at))
        return -1;
    const QImage& source = autoRedraw_ ? image_ : Screen();
    return QColorToColourValue(QColor(source.pixel(at)));
}

void Surface::PaintPicture(const QImage& picture, double x, double y)
{
    PaintPicture(picture, x, y, fromPixels(picture.width()), fromPixels(picture.height()));
}

void Surface::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    const QPoint topLeft = scaleToPixel({x, y});
    const QRect target(topLeft, scaleToPixel({x + width, y + height}) - QPoint(1, 1));
    draw(target, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    });
}

void Surface::Cls()
{
    if (autoRedraw_)
        restoreBackground();
    else
        Refresh();
    cursor_ = QPointF();
}

void Surface::Refresh()
{
    const QRect area = overlayArea_;
    dropOverlay();
    if (!area.isEmpty())
        emit changed(area);
}

QPen Surface::pen(const QColor& ink) const
{
    // Round ends and joins like the system's default pen; one-pixel lines include both ends.
    return QPen(ink, drawWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Surface::restoreBackground()
{
    // A page-sized opaque picture is the background as it is, without a copy.
    if (!seeThrough_ && picture_.format() == QImage::Format_RGB32 && picture_.size() == image_.size()) {
        image_ = picture_;
    } else {
        image_ = QImage(image_.size(), seeThrough_ ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        image_.fill(seeThrough_ ? QColor(Qt::transparent) : ColourValueToQColor(backColor_));
        if (!picture_.isNull()) {
            QPainter painter(&image_);
            painter.drawImage(0, 0, picture_);
        }
    }
    dropOverlay();
    emit changed(image_.rect());
}

void Surface::dropOverlay()
{
    screen_ = QImage();
    overlayArea_ = QRect();
}
