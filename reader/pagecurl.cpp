#include "reader/pagecurl.h"

#include <QList>
#include <QtMath>
#include <algorithm>

namespace {

qreal length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// Moves point onto the circle around centre when it lies outside.
QPointF keepWithin(QPointF point, QPointF centre, qreal radius)
{
    const QPointF v = point - centre;
    const qreal distance = length(v);
    return distance > radius ? centre + v * (radius / distance) : point;
}

} // namespace

PageCurl::PageCurl(QSizeF page, Corner grabbed) : page_(page), grabbed_(grabbed), corner_(restingCorner()) {}

QPointF PageCurl::restingCorner() const
{
    return {page_.width(), grabbed_ == Corner::Bottom ? page_.height() : 0.0};
}

QPointF PageCurl::turnedCorner() const
{
    return {-page_.width(), restingCorner().y()};
}

void PageCurl::setCorner(QPointF point)
{
    const qreal width = page_.width();
    const qreal height = page_.height();
    // The corner stays on its own side of the edge it lies on ...
    if (grabbed_ == Corner::Bottom)
        point.setY(std::min(point.y(), height));
    else
        point.setY(std::max(point.y(), 0.0));
    // ... and the sheet cannot stretch: the corner stays within a page's width of the spine's
    // end on its edge and within the diagonal of the other end.
    const QPointF nearEnd(0, restingCorner().y());
    const QPointF farEnd(0, height - restingCorner().y());
    point = keepWithin(point, nearEnd, width);
    point = keepWithin(point, farEnd, std::hypot(width, height));
    corner_ = keepWithin(point, nearEnd, width);
}

qreal PageCurl::progress() const
{
    return std::clamp((restingCorner().x() - corner_.x()) / (2 * page_.width()), 0.0, 1.0);
}

bool PageCurl::isFolded() const
{
    return length(restingCorner() - corner_) > 1e-3;
}

QPolygonF PageCurl::pageSide(bool cornerSide) const
{
    const QPolygonF area({QPointF(0, 0), QPointF(page_.width(), 0), QPointF(page_.width(), page_.height()),
                          QPointF(0, page_.height())});
    if (!isFolded())
        return cornerSide ? QPolygonF() : area;
    // Clips the page area with the half-plane on one side of the fold (one clipping edge).
    const qreal sign = cornerSide ? 1 : -1;
    auto side = [&](QPointF p) { return sign * distanceFromFold(p); };
    QPolygonF part;
    for (int i = 0; i < area.size(); ++i) {
        const QPointF a = area[i];
        const QPointF b = area[(i + 1) % area.size()];
        const qreal sa = side(a);
        const qreal sb = side(b);
        if (sa >= 0)
            part << a;
        if ((sa > 0 && sb < 0) || (sa < 0 && sb > 0))
            part << a + (b - a) * (sa / (sa - sb));
    }
    return part;
}

QLineF PageCurl::fold() const
{
    if (!isFolded())
        return {};
    // The fold's ends are the points of the corner's side that lie on the fold itself.
    QList<QPointF> ends;
    for (const QPointF& p : pageSide(true)) {
        if (distanceFromFold(p) == 0 && ends.size() < 2)
            ends << p;
    }
    return ends.size() == 2 ? QLineF(ends[0], ends[1]) : QLineF();
}

qreal PageCurl::distanceFromFold(QPointF point) const
{
    const QPointF towardsCorner = restingCorner() - corner_;
    const qreal distance = QPointF::dotProduct(point - (restingCorner() + corner_) / 2, towardsCorner) /
                           length(towardsCorner);
    // Within a hair counts as on the fold, so a corner of the page lying on it is kept once
    // and not again as a crossing.
    return std::abs(distance) < 1e-6 * page_.width() ? 0.0 : distance;
}

QPolygonF PageCurl::flatPart() const
{
    return pageSide(false);
}

QPolygonF PageCurl::uncoveredPart() const
{
    return pageSide(true);
}

QPolygonF PageCurl::foldedPart() const
{
    return reflection().map(pageSide(true));
}

QTransform PageCurl::reflection() const
{
    if (!isFolded())
        return {};
    const QPointF middle = (restingCorner() + corner_) / 2;
    const QPointF n = (restingCorner() - corner_) / length(restingCorner() - corner_);
    // x' = x - 2((x - middle) · n) n
    const qreal offset = 2 * QPointF::dotProduct(middle, n);
    return QTransform(1 - 2 * n.x() * n.x(), -2 * n.x() * n.y(), -2 * n.x() * n.y(), 1 - 2 * n.y() * n.y(),
                      offset * n.x(), offset * n.y());
}

QTransform PageCurl::backTransform() const
{
    // The back lies mirrored at the spine on the sheet; folding reflects it once more.
    return QTransform(-1, 0, 0, 1, 0, 0) * reflection();
}
