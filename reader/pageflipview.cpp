#include "reader/pageflipview.h"

#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "bookstore/workfolder.h"
#include "platform/imagefiles.h"
#include "reader/moviefolder.h"

namespace {

constexpr int kMargin = 10;            // desk around the open book, in pixels
constexpr int kTurnMilliseconds = 650; // one page over, on its own
constexpr int kClickSlop = 4;          // pixels a press may move and still be a click
constexpr qreal kLetGoPoint = 0.25;    // let go beyond this part of the way, a page goes over
constexpr int kWheelStep = 120;        // one notch of a mouse wheel
constexpr int kPixmapCacheKilobytes = 48 * 1024;

QPainterPath pathOf(const QPolygonF& polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

qreal lengthOf(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// How many device pixels a unit of the painter takes: the screen's pixel ratio on screen,
// the picture's when painting into one.
qreal pixelRatio(const QPainter& painter)
{
    const QTransform device = painter.deviceTransform();
    return std::hypot(device.m11(), device.m12());
}

} // namespace

PageFlipView::PageFlipView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    pixmaps_.setMaxCost(kPixmapCacheKilobytes);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { animateCorner(value.toReal()); });
    connect(&animation_, &QVariantAnimation::finished, this, &PageFlipView::endTurn);
    layOut();
}

void PageFlipView::showBook(const QString& folder)
{
    clear();
    folder_ = folder;
    QFile countFile(PageCountFile(folder));
    if (countFile.open(QIODevice::ReadOnly))
        pageCount_ = std::max(PageCountFrom(countFile.readAll()), 0);
    QImage cover;
    if (pageCount_ > 0 && LoadPicture(folder_ + PageFileName(0), cover) && !cover.isNull())
        pageAspect_ = cover.size();
    layOut();
}

void PageFlipView::clear()
{
    dropTurn();
    folder_.clear();
    pageCount_ = 0;
    spreadIndex_ = 0;
    pageAspect_ = QSizeF(kPageWidth, kPageHeight);
    pixmaps_.clear();
    update();
}

void PageFlipView::dropTurn()
{
    animation_.stop();
    turn_.reset();
    holding_ = false;
}

void PageFlipView::turnForward()
{
    turnTo(spreadIndex_ + 1);
}

void PageFlipView::turnBack()
{
    turnTo(spreadIndex_ - 1);
}

void PageFlipView::goToFirst()
{
    turnTo(0);
}

void PageFlipView::goToLast()
{
    turnTo(Spread::count(pageCount_) - 1);
}

bool PageFlipView::isAnimating() const
{
    return animation_.state() == QAbstractAnimation::Running;
}

void PageFlipView::finishAnimation()
{
    if (isAnimating())
        animation_.setCurrentTime(animation_.duration());
}

void PageFlipView::turnTo(int index)
{
    finishAnimation();
    index = std::clamp(index, 0, std::max(Spread::count(pageCount_) - 1, 0));
    if (holding_ || index == spreadIndex_)
        return;
    beginTurn(index, PageCurl::Corner::Bottom);
    settle(true);
}

void PageFlipView::beginTurn(int index, PageCurl::Corner corner)
{
    turn_ = Turn{spreadIndex_, index, index > spreadIndex_, PageCurl(pageSize_, corner)};
}

void PageFlipView::settle(bool completes)
{
    const PageCurl& curl = turn_->curl;
    if (!completes && !curl.isFolded()) {
        endTurn();
        return;
    }
    fromCorner_ = curl.corner();
    toCorner_ = completes ? curl.turnedCorner() : curl.restingCorner();
    completes_ = completes;
    const qreal way = lengthOf(toCorner_ - fromCorner_) / (2 * pageSize_.width());
    if (!curl.isFolded()) {
        // A whole turn: the corner rises on its way over, so the fold runs aslant.
        lift_ = pageSize_.height() * 0.1;
        animation_.setDuration(kTurnMilliseconds);
        animation_.setEasingCurve(QEasingCurve::InOutSine);
    } else {
        lift_ = 0;
        animation_.setDuration(int(120 + 380 * way));
        animation_.setEasingCurve(QEasingCurve::OutCubic);
    }
    animation_.start();
}

void PageFlipView::animateCorner(qreal t)
{
    if (!turn_)
        return;
    PageCurl& curl = turn_->curl;
    const qreal up = curl.grabbed() == PageCurl::Corner::Bottom ? -1 : 1;
    curl.setCorner(fromCorner_ + (toCorner_ - fromCorner_) * t + QPointF(0, up * lift_ * std::sin(M_PI * t)));
    update();
}

void PageFlipView::endTurn()
{
    if (turn_ && completes_)
        spreadIndex_ = turn_->to;
    turn_.reset();
    update();
}

void PageFlipView::layOut()
{
    const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    qreal height = std::max(area.height(), 1.0);
    qreal width = height * pageAspect_.width() / pageAspect_.height();
    if (2 * width > area.width()) {
        width = std::max(area.width() / 2, 1.0);
        height = width * pageAspect_.height() / pageAspect_.width();
    }
    // Whole pixels, so pages lie on the pixel grid and stay sharp.
    pageSize_ = QSizeF(std::floor(width), std::floor(height));
    spineTop_ = QPointF(std::round(area.center().x()), std::round(area.center().y() - pageSize_.height() / 2));
    pixmaps_.clear();
    desks_.clear();
    update();
}

QRectF PageFlipView::leftPage() const
{
    return QRectF(spineTop_ - QPointF(pageSize_.width(), 0), pageSize_);
}

QRectF PageFlipView::rightPage() const
{
    return QRectF(spineTop_, pageSize_);
}

QTransform PageFlipView::sheetToView(bool forward) const
{
    return QTransform(forward ? 1 : -1, 0, 0, 1, spineTop_.x(), spineTop_.y());
}

int PageFlipView::turnTargetAt(QPointF point) const
{
    if (rightPage().contains(point) && spreadIndex_ + 1 < Spread::count(pageCount_))
        return spreadIndex_ + 1;
    if (leftPage().contains(point) && spreadIndex_ > 0)
        return spreadIndex_ - 1;
    return -1;
}

void PageFlipView::resizeEvent(QResizeEvent*)
{
    dropTurn();
    layOut();
}

void PageFlipView::mousePressEvent(QMouseEvent* event)
{
    // Taken here whatever happens: a press on the view never drags the window.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    finishAnimation();
    const int target = turnTargetAt(event->position());
    if (target < 0)
        return;
    const bool forward = target > spreadIndex_;
    pressPoint_ = sheetToView(forward).inverted().map(event->position());
    beginTurn(target, pressPoint_.y() < pageSize_.height() / 2 ? PageCurl::Corner::Top : PageCurl::Corner::Bottom);
    holding_ = true;
    dragged_ = false;
}

void PageFlipView::mouseMoveEvent(QMouseEvent* event)
{
    if (!holding_) {
        setCursor(turnTargetAt(event->position()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    const QPointF point = sheetToView(turn_->forward).inverted().map(event->position());
    if (!dragged_ && (point - pressPoint_).manhattanLength() < kClickSlop)
        return;
    dragged_ = true;
    // The corner moves with the pointer, wherever on the page it was taken.
    PageCurl& curl = turn_->curl;
    curl.setCorner(curl.restingCorner() + point - pressPoint_);
    update();
}

void PageFlipView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!holding_ || event->button() != Qt::LeftButton)
        return;
    holding_ = false;
    // A click turns the page; a drag lets it go over or fall back by how far it came.
    settle(!dragged_ || turn_->curl.progress() > kLetGoPoint);
}

void PageFlipView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        turnForward();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        turnBack();
        break;
    case Qt::Key_Home:
        goToFirst();
        break;
    case Qt::Key_End:
        goToLast();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PageFlipView::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    wheelSteps_ += delta.y() != 0 ? delta.y() : delta.x();
    for (; wheelSteps_ <= -kWheelStep; wheelSteps_ += kWheelStep)
        turnForward();
    for (; wheelSteps_ >= kWheelStep; wheelSteps_ -= kWheelStep)
        turnBack();
    event->accept();
}

QPixmap PageFlipView::pagePixmap(int page, qreal devicePixelRatio)
{
    const QSize size = (pageSize_ * devicePixelRatio).toSize();
    if (size != pixmapSize_) {
        pixmaps_.clear();
        pixmapSize_ = size;
    }
    if (const QPixmap* cached = pixmaps_.object(page))
        return *cached;
    QImage picture;
    if (!LoadPicture(folder_ + PageFileName(page), picture) || picture.isNull()) {
        // A page that cannot be read shows as blank paper.
        picture = QImage(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    auto* pixmap = new QPixmap(
        QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    pixmap->setDevicePixelRatio(devicePixelRatio);
    const QPixmap shown = *pixmap;
    pixmaps_.insert(page, pixmap, std::max(1, size.width() * size.height() * 4 / 1024));
    return shown;
}

void PageFlipView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (turn_ && turn_->curl.isFolded())
        paintTurn(painter, *turn_);
    else
        paintSpread(painter);
}

QPixmap PageFlipView::deskPixmap(bool leftShadow, bool rightShadow, qreal ratio)
{
    const QSize size = (QSizeF(this->size()) * ratio).toSize();
    if (size != deskSize_) {
        desks_.clear();
        deskSize_ = size;
    }
    const int key = (leftShadow ? 1 : 0) + (rightShadow ? 2 : 0);
    if (desks_.contains(key))
        return desks_.value(key);

    QPixmap desk(size);
    desk.setDevicePixelRatio(ratio);
    QPainter painter(&desk);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient wood(rect().center(), std::max(width(), height()) * 0.75);
    wood.setColorAt(0, QColor(0x6E, 0x60, 0x50));
    wood.setColorAt(1, QColor(0x3B, 0x32, 0x29));
    painter.fillRect(rect(), wood);
    // A soft shadow under each page that lies there: rings fading outwards, a little below
    // the pages as under a lamp.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 12));
    for (const auto& [shadow, page] : {std::pair(leftShadow, leftPage()), std::pair(rightShadow, rightPage())}) {
        for (int ring = 6; shadow && ring >= 1; --ring)
            painter.drawRoundedRect(page.adjusted(-ring, -ring + 3, ring, ring + 3), ring, ring);
    }
    painter.end();
    desks_.insert(key, desk);
    return desk;
}

void PageFlipView::fillWithPage(QPainter& painter, const QPainterPath& area, int page, const QRectF& at,
                                const QTransform& placing)
{
    const qreal ratio = pixelRatio(painter);
    QPixmap pixmap = pagePixmap(page, ratio);
    pixmap.setDevicePixelRatio(1);
    // Through a brush rather than a clip, so the cut edges are smooth.
    QBrush brush(pixmap);
    brush.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio) * QTransform::fromTranslate(at.x(), at.y()) *
                       placing);
    painter.fillPath(area, brush);
}

void PageFlipView::shadeGutter(QPainter& painter, const QPainterPath& area, const QRectF& page, bool onLeft) const
{
    // The paper dips into the binding.
    const qreal reach = page.width() * 0.1;
    const qreal spine = onLeft ? page.right() : page.left();
    QLinearGradient gutter(spine, 0, spine + (onLeft ? -reach : reach), 0);
    gutter.setColorAt(0, QColor(0, 0, 0, 70));
    gutter.setColorAt(0.35, QColor(0, 0, 0, 22));
    gutter.setColorAt(1, QColor(0, 0, 0, 0));
    painter.save();
    painter.setClipRect(QRectF(onLeft ? spine - reach : spine, page.top(), reach, page.height()));
    painter.fillPath(area, gutter);
    painter.restore();
}

void PageFlipView::paintPage(QPainter& painter, int page, const QRectF& area, bool onLeft)
{
    if (page < 0)
        return;
    painter.drawPixmap(area.topLeft(), pagePixmap(page, pixelRatio(painter)));
    QPainterPath path;
    path.addRect(area);
    shadeGutter(painter, path, area, onLeft);
    painter.setPen(QPen(QColor(0, 0, 0, 45), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
}

void PageFlipView::paintSpread(QPainter& painter)
{
    const Spread open = spread();
    painter.drawPixmap(0, 0, deskPixmap(open.left >= 0, open.right >= 0, pixelRatio(painter)));
    paintPage(painter, open.left, leftPage(), true);
    paintPage(painter, open.right, rightPage(), false);
}

void PageFlipView::paintTurn(QPainter& painter, const Turn& turn)
{
    const PageCurl& curl = turn.curl;
    const Spread from = Spread::at(turn.from, pageCount_);
    const Spread to = Spread::at(turn.to, pageCount_);
    // Turning forward the right-hand sheet goes over to the left, turning back the other way.
    const QRectF turning = turn.forward ? rightPage() : leftPage();
    const QRectF lying = turn.forward ? leftPage() : rightPage();
    const int lyingPage = turn.forward ? from.left : from.right;
    const int frontPage = turn.forward ? from.right : from.left;
    const int backPage = turn.forward ? to.left : to.right;
    const int underPage = turn.forward ? to.right : to.left;
    const bool turningOnLeft = !turn.forward;

    const QTransform toView = sheetToView(turn.forward);
    const QPainterPath flat = pathOf(toView.map(curl.flatPart()));
    const QPainterPath folded = pathOf(toView.map(curl.foldedPart()));
    const QPainterPath uncovered = pathOf(toView.map(curl.uncoveredPart()));
    // Across the fold: from the corner's place now towards where it lay.
    const QPointF foldMiddle = toView.map((curl.restingCorner() + curl.corner()) / 2);
    const QPointF across = toView.map(curl.restingCorner()) - toView.map(curl.corner());
    const qreal flapDepth = lengthOf(across) / 2;
    const QPointF outwards = across / lengthOf(across);
    const qreal progress = curl.progress();

    const bool lyingShadow = lyingPage >= 0;
    const bool underShadow = underPage >= 0;
    painter.drawPixmap(0, 0, deskPixmap(turn.forward ? lyingShadow : underShadow,
                                        turn.forward ? underShadow : lyingShadow, pixelRatio(painter)));
    paintPage(painter, lyingPage, lying, !turningOnLeft);
    paintPage(painter, underPage, turning, turningOnLeft);

    // The lifted sheet's shadow on the page beneath, darkest along the fold.
    const qreal shadowReach = std::min(flapDepth * 0.6, pageSize_.width() * 0.3) + 6;
    QLinearGradient cast(foldMiddle, foldMiddle + outwards * shadowReach);
    const int castAlpha = int(150 * (1 - 0.6 * progress));
    cast.setColorAt(0, QColor(0, 0, 0, castAlpha));
    cast.setColorAt(0.3, QColor(0, 0, 0, castAlpha / 3));
    cast.setColorAt(1, QColor(0, 0, 0, 0));
    // Only the band the shadow reaches is filled: past it the gradient is clear anyway.
    const QLineF foldLine = toView.map(curl.fold());
    const QPointF along = (foldLine.p2() - foldLine.p1()) * 0.05;
    const QPolygonF band({foldLine.p1() - along, foldLine.p2() + along,
                          foldLine.p2() + along + outwards * shadowReach,
                          foldLine.p1() - along + outwards * shadowReach});
    painter.fillPath(uncovered.intersected(pathOf(band)), cast);

    // What still lies flat of the turning sheet.
    fillWithPage(painter, flat, frontPage, turning);
    shadeGutter(painter, flat, turning, turningOnLeft);

    // The turned-over part floats above the pages and shades what lies beside its edges.
    // Two offset copies rather than a blurred outline, which would cost a frame's time.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 34));
    painter.drawPath(folded.translated(outwards * -7 + QPointF(2, 3)));
    painter.drawPath(folded.translated(outwards * -3.5 + QPointF(1, 1.5)));

    // Its back shows the page it carries over, as that page will lie once turned.
    const QTransform placing = toView.inverted() * curl.backTransform() * toView;
    fillWithPage(painter, folded, backPage, lying, placing);

    // The paper bends at the fold: a dark crease, a band of light on the curve, then the flat
    // of the sheet, a little darker again towards its far edge.
    QLinearGradient sheen(foldMiddle, foldMiddle - outwards * flapDepth);
    sheen.setColorAt(0, QColor(0, 0, 0, 90));
    sheen.setColorAt(0.05, QColor(0, 0, 0, 30));
    sheen.setColorAt(0.14, QColor(255, 255, 255, 90));
    sheen.setColorAt(0.32, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.8, QColor(0, 0, 0, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, 45));
    painter.fillPath(folded, sheen);
    painter.setPen(QPen(QColor(0, 0, 0, 70), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(folded);
}
