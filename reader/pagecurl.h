#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QSizeF>
#include <QTransform>

// The geometry of one sheet being turned over by a corner, without any drawing.
// Page coordinates: the sheet lies on [0, width] × [0, height], held at the spine x = 0, and
// turns over to [-width, 0]. The grabbed corner follows the pointer as far as the sheet,
// held at the spine, lets it; the fold is the line halfway between where the corner lay and
// where it is now.
class PageCurl {
public:
    enum class Corner { Top, Bottom };

    PageCurl(QSizeF page, Corner grabbed);

    QSizeF page() const { return page_; }
    Corner grabbed() const { return grabbed_; }
    // Where the grabbed corner lies while the sheet is flat, and where it lies once turned.
    QPointF restingCorner() const;
    QPointF turnedCorner() const;

    // Moves the corner to point, or to the nearest place the sheet can reach.
    void setCorner(QPointF point);
    QPointF corner() const { return corner_; }

    // 0 while the sheet lies flat, 1 once it lies on the other side.
    qreal progress() const;
    bool isFolded() const;

    // The fold across the sheet, from edge to edge; a null line while the sheet lies flat.
    QLineF fold() const;
    // The part of the sheet still lying flat, face up; empty once turned.
    QPolygonF flatPart() const;
    // The part turned over, where it lies now, its back up; empty while flat.
    QPolygonF foldedPart() const;
    // The part of the page area the sheet no longer covers: the page beneath shows there,
    // except where the folded part lies over it.
    QPolygonF uncoveredPart() const;
    // Maps the page on the sheet's back, drawn as it lies once turned ([-width, 0] × [0,
    // height]), onto the folded part.
    QTransform backTransform() const;

private:
    // The page area cut by the fold: the side away from the corner, or the corner's side.
    QPolygonF pageSide(bool cornerSide) const;
    // Signed distance from the fold, positive on the corner's side; 0 on the fold.
    qreal distanceFromFold(QPointF point) const;
    QTransform reflection() const;

    QSizeF page_;
    Corner grabbed_;
    QPointF corner_;
};
