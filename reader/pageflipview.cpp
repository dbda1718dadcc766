#include "reader/pageflipview.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "reader/bookedges.h"
#include "reader/moviefolder.h"

namespace {

constexpr int kMargin = 14;            // desk around the open book, in pixels
constexpr qreal kEdgeStep = 2;         // pixels between the edges of the leaves under a page
constexpr int kTurnMilliseconds = 650; // one page over, on its own
constexpr int kClickSlop = 4;          // pixels a press may move and still be a click
constexpr qreal kLetGoPoint = 0.25;    // let go beyond this part of the way, a page goes over
constexpr int kWheelStep = 120;        // one notch of a mouse wheel
constexpr int kPixmapCacheKilobytes = 48 * 1024;
constexpr int kPagesKept = 6;          // pages kept decoded before and after the open spread
constexpr qreal kZoomStep = 1.25;      // one key press or wheel notch
constexpr qreal kDoubleClickZoom = 2.5;
constexpr qreal kKeyPan = 40;          // pixels an arrow key moves zoomed pages
constexpr qreal kOutlineGap = 2;       // pixels between a found line and its outline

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

// Mirrors what is drawn into area back, so a page reads the right way round in a mirrored book.
QTransform mirroredWithin(const QRectF& area)
{
    return QTransform(-1, 0, 0, 1, area.left() + area.right(), 0);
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
    connect(&pages_, &PageLoader::pageReady, this, [this] { update(); });
    layOut();
}

void PageFlipView::showBook(const QString& folder, const QString& bookPath)
{
    clear();
    folder_ = folder;
    QFile countFile(PageCountFile(folder));
    if (countFile.open(QIODevice::ReadOnly))
        pageCount_ = std::max(PageCountFrom(countFile.readAll()), 0);
    pages_.showFolder(folder, bookPath);
    keepPagesNear(0);
    if (const QImage cover = pageCount_ > 0 ? pages_.page(0, true) : QImage(); !cover.isNull())
        pageAspect_ = cover.size();
    layOut();
    emit spreadChanged();
}

void PageFlipView::clear()
{
    dropTurn();
    zoom_.fit();
    folder_.clear();
    pageCount_ = 0;
    spreadIndex_ = 0;
    outlinedPage_ = -1;
    pageAspect_ = QSizeF(kPageWidth, kPageHeight);
    pages_.clear();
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

void PageFlipView::goToPage(int page)
{
    zoomToFit();
    turnTo(Spread::indexOf(std::clamp(page, 0, std::max(pageCount_ - 1, 0))));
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

void PageFlipView::setRightToLeft(bool rightToLeft)
{
    if (rightToLeft == rightToLeft_)
        return;
    dropTurn();
    zoom_.fit();
    rightToLeft_ = rightToLeft;
    desks_.clear();
    update();
}

void PageFlipView::zoomIn()
{
    zoomBy(kZoomStep, rect().center());
}

void PageFlipView::zoomOut()
{
    zoomBy(1 / kZoomStep, rect().center());
}

void PageFlipView::zoomToFit()
{
    panning_ = false;
    zoom_.fit();
    update();
}

void PageFlipView::zoomBy(qreal by, QPointF at)
{
    if (pageCount_ == 0)
        return;
    // Turning waits while zoomed: a page on its way lands first.
    finishAnimation();
    dropTurn();
    zoom_.zoomBy(by, at);
    update();
}

QRectF PageFlipView::bookArea() const
{
    return bookToView().mapRect(leftPage().united(rightPage()));
}

void PageFlipView::outlineBox(int page, const QRect& box)
{
    outlinedPage_ = page;
    outlinedBox_ = box;
    update();
}

void PageFlipView::clearOutline()
{
    outlinedPage_ = -1;
    update();
}

QRectF PageFlipView::outlineArea()
{
    return bookToView().mapRect(outlineInBook());
}

QRectF PageFlipView::outlineInBook()
{
    const Spread open = spread();
    if (outlinedPage_ < 0 || (outlinedPage_ != open.left && outlinedPage_ != open.right))
        return {};
    const QRectF area = outlinedPage_ == open.left ? leftPage() : rightPage();
    const QSizeF pixels = picturePixels(outlinedPage_);
    const qreal across = area.width() / pixels.width();
    const qreal down = area.height() / pixels.height();
    const QRectF box(area.left() + outlinedBox_.x() * across, area.top() + outlinedBox_.y() * down,
                     outlinedBox_.width() * across, outlinedBox_.height() * down);
    // The page itself is drawn mirrored back in a mirrored book, and so is what lies on it.
    return rightToLeft_ ? mirroredWithin(area).mapRect(box) : box;
}

QSizeF PageFlipView::picturePixels(int page)
{
    const QImage picture = pages_.page(page, false);
    // A page not decoded yet takes the cover's size, as its area does.
    return picture.isNull() ? pageAspect_ : QSizeF(picture.size());
}

void PageFlipView::turnTo(int index)
{
    finishAnimation();
    index = std::clamp(index, 0, std::max(Spread::count(pageCount_) - 1, 0));
    if (holding_ || zoom_.isZoomed() || index == spreadIndex_)
        return;
    beginTurn(index, PageCurl::Corner::Bottom);
    settle(true);
}

void PageFlipView::jumpTo(int index)
{
    index = std::clamp(index, 0, std::max(Spread::count(pageCount_) - 1, 0));
    if (holding_ || zoom_.isZoomed())
        return;
    dropTurn();
    setSpread(index);
}

void PageFlipView::setSpread(int index)
{
    const bool changed = index != spreadIndex_;
    spreadIndex_ = index;
    keepPagesNear(index);
    update();
    if (changed)
        emit spreadChanged();
}

void PageFlipView::keepPagesNear(int index)
{
    const Spread open = Spread::at(index, pageCount_);
    const int centre = std::max(open.left, open.right);
    if (centre < 0)
        return;
    pages_.keepNear(std::max(0, centre - kPagesKept - 1), std::min(pageCount_ - 1, centre + kPagesKept), centre);
}

void PageFlipView::beginTurn(int index, PageCurl::Corner corner)
{
    turn_ = Turn{spreadIndex_, index, index > spreadIndex_, PageCurl(pageSize_, corner)};
    // A turn across the book shows the spread it goes to on its way.
    if (std::abs(index - spreadIndex_) > 1)
        keepPagesNear(index);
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
    const int index = turn_ && completes_ ? turn_->to : spreadIndex_;
    turn_.reset();
    setSpread(index);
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
    zoom_.setViewSize(size());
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

QTransform PageFlipView::bookToView() const
{
    const QTransform mirror = rightToLeft_ ? mirroredWithin(rect()) : QTransform();
    return mirror * zoom_.transform();
}

QPointF PageFlipView::bookPoint(QPointF viewPoint) const
{
    return bookToView().inverted().map(viewPoint);
}

QTransform PageFlipView::sheetToBook(bool forward) const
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
    if (zoom_.isZoomed()) {
        panning_ = true;
        panFrom_ = event->position();
        return;
    }
    finishAnimation();
    const QPointF point = bookPoint(event->position());
    const int target = turnTargetAt(point);
    if (target < 0)
        return;
    const bool forward = target > spreadIndex_;
    pressPoint_ = sheetToBook(forward).inverted().map(point);
    beginTurn(target, pressPoint_.y() < pageSize_.height() / 2 ? PageCurl::Corner::Top : PageCurl::Corner::Bottom);
    holding_ = true;
    dragged_ = false;
}

void PageFlipView::mouseMoveEvent(QMouseEvent* event)
{
    if (panning_) {
        zoom_.panBy(event->position() - panFrom_);
        panFrom_ = event->position();
        update();
        return;
    }
    if (!holding_) {
        const bool turns = !zoom_.isZoomed() && turnTargetAt(bookPoint(event->position())) >= 0;
        setCursor(zoom_.isZoomed() ? Qt::OpenHandCursor : turns ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    const QPointF point = sheetToBook(turn_->forward).inverted().map(bookPoint(event->position()));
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
    if (event->button() != Qt::LeftButton)
        return;
    panning_ = false;
    if (!holding_)
        return;
    holding_ = false;
    if (!dragged_ && !(clicked_.isValid() && clicked_.elapsed() < QApplication::doubleClickInterval())) {
        clickedFrom_ = turn_->from;
        clicked_.start();
    }
    // A click turns the page; a drag lets it go over or fall back by how far it came.
    settle(!dragged_ || turn_->curl.progress() > kLetGoPoint);
}

void PageFlipView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || pageCount_ == 0)
        return;
    if (zoom_.isZoomed()) {
        zoomToFit();
        return;
    }
    // The first click of the two turned a page: it goes back, and the spread it showed is zoomed.
    if (clicked_.isValid() && clicked_.elapsed() < QApplication::doubleClickInterval()) {
        clicked_.invalidate();
        dropTurn();
        setSpread(clickedFrom_);
    }
    zoomBy(kDoubleClickZoom, event->position());
}

bool PageFlipView::handleTypedPage(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.size() == 1 && text[0].isDigit() && typed_.size() < 5) {
        typed_ += text;
    } else if (!typed_.isEmpty() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        goToPage(typed_.toInt());
        typed_.clear();
    } else if (!typed_.isEmpty() && event->key() == Qt::Key_Backspace) {
        typed_.chop(1);
    } else if (!typed_.isEmpty() && event->key() == Qt::Key_Escape) {
        typed_.clear();
    } else {
        return false;
    }
    emit typedPageChanged(typed_);
    return true;
}

bool PageFlipView::handleZoomKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomIn();
        return true;
    case Qt::Key_Minus:
        zoomOut();
        return true;
    case Qt::Key_Escape:
        if (!zoom_.isZoomed())
            return false;
        zoomToFit();
        return true;
    default:
        break;
    }
    if (!zoom_.isZoomed())
        return false;
    // Zoomed, the arrows move the pages instead of turning them; the other turning keys wait.
    const QHash<int, QPointF> moves = {{Qt::Key_Left, {kKeyPan, 0}}, {Qt::Key_Right, {-kKeyPan, 0}},
                                       {Qt::Key_Up, {0, kKeyPan}},   {Qt::Key_Down, {0, -kKeyPan}}};
    if (moves.contains(event->key())) {
        zoom_.panBy(moves.value(event->key()));
        update();
    }
    return true;
}

void PageFlipView::keyPressEvent(QKeyEvent* event)
{
    if (handleTypedPage(event) || handleZoomKey(event))
        return;
    // Reading right to left, the arrows point the way the pages go.
    const bool forwardArrow = event->key() == (rightToLeft_ ? Qt::Key_Left : Qt::Key_Right);
    const bool backArrow = event->key() == (rightToLeft_ ? Qt::Key_Right : Qt::Key_Left);
    std::optional<int> target;
    if (forwardArrow || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown)
        target = spreadIndex_ + 1;
    else if (backArrow || event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp)
        target = spreadIndex_ - 1;
    else if (event->key() == Qt::Key_Home)
        target = 0;
    else if (event->key() == Qt::Key_End)
        target = Spread::count(pageCount_) - 1;
    if (!target) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key held down skips the turns, so it keeps up however long the book.
    racing_ = event->isAutoRepeat();
    if (racing_)
        jumpTo(*target);
    else
        turnTo(*target);
}

void PageFlipView::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && racing_) {
        racing_ = false;
        update();
    }
    QWidget::keyReleaseEvent(event);
}

void PageFlipView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const QPoint delta = event->angleDelta();
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    if (event->modifiers() & Qt::ControlModifier) {
        zoomBy(std::pow(kZoomStep, qreal(steps) / kWheelStep), event->position());
        return;
    }
    if (zoom_.isZoomed()) {
        zoom_.panBy(QPointF(delta) / 3);
        update();
        return;
    }
    wheelSteps_ += steps;
    for (; wheelSteps_ <= -kWheelStep; wheelSteps_ += kWheelStep)
        turnForward();
    for (; wheelSteps_ >= kWheelStep; wheelSteps_ -= kWheelStep)
        turnBack();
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
    // While a key races through the book only pages decoded already are shown; others wait.
    QImage picture = pages_.page(page, !racing_);
    const bool known = !picture.isNull() || pages_.isDamaged(page);
    if (picture.isNull()) {
        // Blank paper: for a page that holds no picture, and for one still on its way.
        picture = QImage(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    auto pixmap = std::make_unique<QPixmap>(
        QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    pixmap->setDevicePixelRatio(devicePixelRatio);
    const QPixmap shown = *pixmap;
    if (known)
        pixmaps_.insert(page, pixmap.release(), std::max(1, size.width() * size.height() * 4 / 1024));
    return shown;
}

void PageFlipView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (zoom_.isZoomed()) {
        // The desk lies still under the zoomed pages.
        painter.drawPixmap(0, 0, deskPixmap(false, false, pixelRatio(painter)));
    }
    painter.setWorldTransform(bookToView());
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
    const QTransform readable = rightToLeft_ ? mirroredWithin(QRectF(QPointF(), pixmap.size())) : QTransform();
    brush.setTransform(readable * QTransform::fromScale(1 / ratio, 1 / ratio) *
                       QTransform::fromTranslate(at.x(), at.y()) * placing);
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
    painter.save();
    if (rightToLeft_)
        painter.setTransform(mirroredWithin(area), true);
    if (zoom_.isZoomed()) {
        // Zoomed, the page is drawn from its own pixels at the screen's density.
        const QImage picture = pages_.page(page, true);
        if (picture.isNull())
            painter.fillRect(area, Qt::white);
        else
            painter.drawImage(area, picture);
    } else {
        painter.drawPixmap(area.topLeft(), pagePixmap(page, pixelRatio(painter)));
    }
    painter.restore();
    QPainterPath path;
    path.addRect(area);
    shadeGutter(painter, path, area, onLeft);
    painter.setPen(QPen(QColor(0, 0, 0, 45), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
}

void PageFlipView::paintEdges(QPainter& painter, int index) const
{
    const int allLeaves = Spread::count(pageCount_) - 1;
    painter.save();
    painter.setPen(QPen(QColor(0x8A, 0x80, 0x74), 1));
    painter.setBrush(QColor(0xF4, 0xF0, 0xE6));
    // The furthest leaf first, each a little further out than the one above it.
    for (const auto& [leaves, page, outwards] :
         {std::tuple(index, leftPage(), -kEdgeStep), std::tuple(allLeaves - index, rightPage(), kEdgeStep)}) {
        for (int line = EdgeLineCount(leaves, allLeaves); line >= 1; --line)
            painter.drawRect(page.translated(outwards * line, 0).adjusted(0.5, line * 0.5, -0.5, -0.5));
    }
    painter.restore();
}

void PageFlipView::paintSpread(QPainter& painter)
{
    const Spread open = spread();
    if (!zoom_.isZoomed())
        painter.drawPixmap(0, 0, deskPixmap(open.left >= 0, open.right >= 0, pixelRatio(painter)));
    paintEdges(painter, spreadIndex_);
    paintPage(painter, open.left, leftPage(), true);
    paintPage(painter, open.right, rightPage(), false);
    if (const QRectF box = outlineInBook(); !box.isEmpty()) {
        // Marked like a highlighter, the words still readable through it.
        const qreal gap = kOutlineGap / zoom_.factor();
        painter.save();
        QPen pen(QColor(0xE0, 0x5A, 0x00), 2);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(QColor(0xFF, 0xD4, 0x00, 60));
        painter.drawRoundedRect(box.adjusted(-gap, -gap, gap, gap), 2, 2);
        painter.restore();
    }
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

    const QTransform toBook = sheetToBook(turn.forward);
    const QPainterPath flat = pathOf(toBook.map(curl.flatPart()));
    const QPainterPath folded = pathOf(toBook.map(curl.foldedPart()));
    const QPainterPath uncovered = pathOf(toBook.map(curl.uncoveredPart()));
    // Across the fold: from the corner's place now towards where it lay.
    const QPointF foldMiddle = toBook.map((curl.restingCorner() + curl.corner()) / 2);
    const QPointF across = toBook.map(curl.restingCorner()) - toBook.map(curl.corner());
    const qreal flapDepth = lengthOf(across) / 2;
    const QPointF outwards = across / lengthOf(across);
    const qreal progress = curl.progress();

    const bool lyingShadow = lyingPage >= 0;
    const bool underShadow = underPage >= 0;
    painter.drawPixmap(0, 0, deskPixmap(turn.forward ? lyingShadow : underShadow,
                                        turn.forward ? underShadow : lyingShadow, pixelRatio(painter)));
    paintEdges(painter, turn.from);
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
    const QLineF foldLine = toBook.map(curl.fold());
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
    const QTransform placing = toBook.inverted() * curl.backTransform() * toBook;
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
