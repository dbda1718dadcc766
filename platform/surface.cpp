/*
 * Keeps two images: the persistent image, rebuilt from the background colour and picture, and a
 * screen copy made on demand for non-persistent drawing. Every shape, text and picture call goes
 * through draw, which picks the target, grows or wipes the overlay area and emits changed for the
 * pixels touched. Text drawn while persistent is also recorded as printed lines through
 * PrintedLineAt, and consecutive downward lines merge into one entry. restoreBackground runs after
 * every change to the background colour, picture or see-through mode, and drops the overlay each
 * time.
 */
#include "platform/surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>


namespace {

// Fonts are sized at 96 dots per inch whatever the screen says, so a page looks the same
// on every machine.
int pointsToPixels(double points)
{
    // 96/72 is 4/3, so 9 points gives 12 pixels. A size that rounds to 0 still gets one pixel.
    return qMax(1, qRound(points * 96 / 72));
}

// The pixel rectangle with both corners inside it.
QRect cornersRect(QPoint a, QPoint b)
{
    // Both corners are inclusive: (5,5) and (2,8) give x 2..5 and y 5..8, a 4 by 4 rectangle,
    // whichever corner comes first.
    return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
                 QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y())));
}

} // namespace

QFont SurfaceFont(const QString& name, double points)
{
    QFont font(name);
    font.setPixelSize(pointsToPixels(points));
    return font;
}

// Paints on the image or on the screen copy and reports what changed. The area is the caller's
// estimate of the touched pixels; clipping it to the image keeps off-page drawing out of changed.
template <typename Paint>
void Surface::draw(const QRect& area, Paint paint)
{
    QRect changedArea = area & image_.rect();
    QImage* target = nullptr;
    if (persistent_) {
        // The persistent drawing is shown by a repaint from the image, which wipes the screen.
        changedArea |= overlayArea_;
        // The overlay must go before painting, or shownImage would keep showing the stale copy
        // over the new persistent drawing.
        dropOverlay();
        target = &image_;
    } else {
        // The screen copy starts as the image, so an overlay draws over whatever is already
        // persistent.
        if (screen_.isNull())
            screen_ = image_;
        overlayArea_ |= changedArea;
        target = &screen_;
    }
    QPainter painter(target);
    paint(painter);
    painter.end();
    // Painting still happens for an empty area, but nothing is announced.
    if (!changedArea.isEmpty())
        emit changed(changedArea);
}

// The image starts out uninitialised; restoreBackground fills it and gives the font its pixel
// size.
Surface::Surface(QSize size, QObject* parent)
    : QObject(parent), image_(size, QImage::Format_RGB32),
      font_(QStringLiteral("宋体"))
{
    setFontPointSize(9);
    restoreBackground();
}

void Surface::setBackgroundPicture(const QImage& picture)
{
    picture_ = picture;
    // The continuation point is dropped too, so a downward line started on the old page is never
    // extended on the new one.
    printed_.clear();
    downContinuesAt_.reset();
    restoreBackground();
}

void Surface::setFontPointSize(double points)
{
    fontSize_ = points;
    font_.setPixelSize(pointsToPixels(points));
}

void Surface::setBackgroundColour(const QColor& colour)
{
    backgroundColour_ = colour;
    restoreBackground();
}

void Surface::setSeeThrough(bool on)
{
    seeThrough_ = on;
    restoreBackground();
}

// Empty text draws nothing and records nothing, but it still moves the cursor down a line.
void Surface::drawText(const QString& text)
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
            painter.setPen(penColour_);
            painter.drawText(baseline, text);
        });
        if (persistent_)
            rememberPrinted(text, topLeft);
    }
    cursor_ = QPointF(0, cursor_.y() + metrics.height());
}

// Records one drawText as a printed line, or extends the last downward line. Example: with a
// 16-pixel line height, downward text at (40,100) sets the continuation point to (40,116), so the
// next downward drawText there is merged in.
void Surface::rememberPrinted(const QString& text, QPoint topLeft)
{
    std::optional<PrintedLine> printed = PrintedLineAt(text, topLeft, font_, fontSize_, image_.rect());
    const bool down = printDirection_ == PrintedLine::Direction::Down;
    // This is decided before the reset, so any drawText elsewhere, or across, breaks the chain.
    const bool continues = down && downContinuesAt_ == topLeft;
    downContinuesAt_.reset();
    // Text with no words on the page records nothing and also ends the chain.
    if (!printed)
        return;
    if (down)
        downContinuesAt_ = topLeft + QPoint(0, QFontMetrics(font_).height());
    // A merged line keeps the direction and colour of the first piece. Only its text and box grow.
    if (continues) {
        PrintedLine& line = printed_.last();
        line.text += printed->text;
        line.box |= printed->box;
        return;
    }
    printed->direction = printDirection_;
    printed->colour = penColour_;
    printed_.append(std::move(*printed));
}

int Surface::textWidth(const QString& text) const
{
    return QFontMetrics(font_).horizontalAdvance(text);
}

int Surface::lineHeight() const
{
    return QFontMetrics(font_).height();
}

void Surface::drawLine(const QPointF& from, const QPointF& to, std::optional<QColor> colour)
{
    drawLines(from, to, colour.value_or(penColour_), LineKind::Line);
}

void Surface::drawRect(const QPointF& corner, const QPointF& opposite, std::optional<QColor> colour)
{
    drawLines(corner, opposite, colour.value_or(penColour_), LineKind::Box);
}

void Surface::fillRect(const QPointF& corner, const QPointF& opposite, const QColor& colour)
{
    drawLines(corner, opposite, colour, LineKind::FilledBox);
}

// Shared by lines, outlines and filled boxes. The area grows by the pen width so that round caps
// and outline strokes past the corners are included. The cursor moves to the unrounded end point.
void Surface::drawLines(const QPointF& fromPoint, const QPointF& toPoint, const QColor& ink, LineKind kind)
{
    const QPoint from = fromPoint.toPoint();
    const QPoint to = toPoint.toPoint();
    const QRect box = cornersRect(from, to);
    draw(box.adjusted(-penWidth_, -penWidth_, penWidth_, penWidth_), [&](QPainter& painter) {
        switch (kind) {
        case LineKind::Line:
            painter.setPen(pen(ink));
            painter.drawLine(from, to);
            break;
        case LineKind::FilledBox:
            // A filled box ignores the pen and the fill style and paints the whole box in the
            // given colour.
            painter.fillRect(box, ink);
            break;
        case LineKind::Box: {
            // The fill goes first so the outline lies over it.
            if (fillStyle_ == Fill::Solid)
                painter.fillRect(box, fillColour_);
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
    cursor_ = toPoint;
}

void Surface::drawCircle(const QPointF& centrePoint, double radius, std::optional<QColor> colour)
{
    const QPoint centre = centrePoint.toPoint();
    const int r = qRound(radius);
    // The reach includes the pen width, because the stroke extends past the radius.
    const int reach = r + penWidth_;
    draw(QRect(centre - QPoint(reach, reach), centre + QPoint(reach, reach)), [&](QPainter& painter) {
        painter.setPen(pen(colour.value_or(penColour_)));
        if (fillStyle_ == Fill::Solid)
            painter.setBrush(fillColour_);
        painter.drawEllipse(centre, r, r);
    });
    cursor_ = centrePoint;
}

void Surface::setPixel(const QPointF& position, std::optional<QColor> colour)
{
    const QPoint at = position.toPoint();
    draw(QRect(at, at).adjusted(-penWidth_, -penWidth_, penWidth_, penWidth_), [&](QPainter& painter) {
        painter.setPen(pen(colour.value_or(penColour_)));
        painter.drawPoint(at);
    });
    cursor_ = position;
}

// A persistent surface reads image_ even while an overlay from earlier non-persistent drawing is
// still on screen.
QColor Surface::pixel(const QPointF& position) const
{
    const QPoint at = position.toPoint();
    if (!image_.rect().contains(at))
        return QColor();
    const QImage& source = persistent_ ? image_ : shownImage();
    return QColor(source.pixel(at));
}

void Surface::drawImage(const QPoint& topLeft, const QImage& picture)
{
    drawImage(QRect(topLeft, picture.size()), picture);
}

void Surface::drawImage(const QRect& target, const QImage& picture)
{
    draw(target, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is scaled to the target, and smooth sampling softens stretched pixels.
        painter.drawImage(target, picture);
    });
}

void Surface::clear()
{
    if (persistent_)
        restoreBackground();
    else
        clearOverlay();
    cursor_ = QPointF();
}

// The area is read before dropOverlay empties it. Once the screen copy is gone, shownImage falls
// back to the image.
void Surface::clearOverlay()
{
    const QRect area = overlayArea_;
    dropOverlay();
    if (!area.isEmpty())
        emit changed(area);
}

QPen Surface::pen(const QColor& ink) const
{
    // Round ends and joins like the system's default pen; one-pixel lines include both ends.
    return QPen(ink, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Surface::restoreBackground()
{
    // A page-sized opaque picture is the background as it is, without a copy.
    if (!seeThrough_ && picture_.format() == QImage::Format_RGB32 && picture_.size() == image_.size()) {
        image_ = picture_;
    } else {
        // A see-through surface uses premultiplied alpha filled with transparency; otherwise the
        // image is opaque and filled with the background colour.
        image_ = QImage(image_.size(), seeThrough_ ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        image_.fill(seeThrough_ ? QColor(Qt::transparent) : backgroundColour_);
        if (!picture_.isNull()) {
            QPainter painter(&image_);
            painter.drawImage(0, 0, picture_);
        }
    }
    dropOverlay();
    // The whole page is reported, because both the background and the overlay may have changed.
    emit changed(image_.rect());
}

// A null screen copy makes shownImage return the image; the empty area means the next overlay
// starts fresh.
void Surface::dropOverlay()
{
    screen_ = QImage();
    overlayArea_ = QRect();
}
