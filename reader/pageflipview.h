#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QVariantAnimation>
#include <QPainterPath>
#include <QWidget>
#include <optional>

#include "platform/pagesize.h"
#include "reader/pagecurl.h"
#include "reader/pageloader.h"
#include "reader/spread.h"
#include "reader/spreadzoom.h"

// Shows a book as two facing pages and turns them with a curl, by a click or a drag on a page,
// the arrow keys, Page Up / Page Down, Home / End and the mouse wheel; a page number typed and
// Enter goes there. It zooms in (Ctrl + wheel, + and -, a double click) and pans, not turning
// while zoomed; it reads right to left as well. It reads the files of one folder: the page
// count from "test.txt" and the pages "ye<n>.jpg", those near the open spread only.
class PageFlipView : public QWidget {
    Q_OBJECT

public:
    explicit PageFlipView(QWidget* parent = nullptr);

    // Shows the book in folder (given with its trailing "/") from its cover. The page count
    // is read now, each page as it comes near. Pages the folder lacks are written there from
    // bookPath when one is given. Without a page count it shows no pages.
    void showBook(const QString& folder, const QString& bookPath = QString());
    // Shows no book.
    void clear();
    int pageCount() const { return pageCount_; }
    PageLoader& pages() { return pages_; }

    // The spread lying open; during a turn, the one being left.
    Spread spread() const { return Spread::at(spreadIndex_, pageCount_); }

    void turnForward();
    void turnBack();
    void goToFirst();
    void goToLast();
    // Turns to the spread showing page, zooming out first.
    void goToPage(int page);
    // A page on its way over under its own steam, not one held by the pointer.
    bool isAnimating() const;
    // Brings a page on its way over to where it is going at once.
    void finishAnimation();

    // Right to left: the book opens from the right, the lower page of a spread lies on the
    // right and pages turn from left to right.
    void setRightToLeft(bool rightToLeft);
    bool isRightToLeft() const { return rightToLeft_; }

    const SpreadZoom& zoom() const { return zoom_; }
    void zoomIn();
    void zoomOut();
    // Shows the whole spread again.
    void zoomToFit();

    // Where the open book lies in the view, while not zoomed.
    QRectF bookArea() const;

    // Outlines box, given in the page's own pixels, whenever page lies open: a line found by a
    // search. A new book takes it away.
    void outlineBox(int page, const QRect& box);
    void clearOutline();
    bool hasOutline() const { return outlinedPage_ >= 0; }
    // Where the outlined box lies in the view now; empty while its page is not open.
    QRectF outlineArea();

signals:
    // The open spread changed: a turn ended, or a jump or a new book.
    void spreadChanged();
    // The page number being typed, empty once it is gone to or dropped.
    void typedPageChanged(const QString& typed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // One sheet on its way from spread `from` to spread `to`.
    struct Turn {
        int from;
        int to;
        bool forward;
        PageCurl curl;
    };

    void turnTo(int index);
    // Opens spread index at once, without a turn: keys held down race through the book so.
    void jumpTo(int index);
    void setSpread(int index);
    // Takes the sheet that goes over to spread index by one of its corners.
    void beginTurn(int index, PageCurl::Corner corner);
    // Lets the sheet go: over to the next spread when completes, else back where it lay.
    // A sheet still lying flat goes over in one whole animated turn.
    void settle(bool completes);
    // Forgets any turn at once, the pages staying as they lay.
    void dropTurn();
    void animateCorner(qreal t);
    void endTurn();
    // Asks for the pages near spread index to be decoded, and lets the others go.
    void keepPagesNear(int index);

    bool handleTypedPage(QKeyEvent* event);
    bool handleZoomKey(QKeyEvent* event);
    void zoomBy(qreal by, QPointF at);

    // Page areas, recomputed when the size or the pages change.
    void layOut();
    QRectF leftPage() const;
    QRectF rightPage() const;
    // From the book's coordinates, where turns and pages are laid out left to right, to the
    // view's: mirrored when reading right to left, then zoomed.
    QTransform bookToView() const;
    QPointF bookPoint(QPointF viewPoint) const;
    // Maps page coordinates of a turn (see PageCurl) to the book.
    QTransform sheetToBook(bool forward) const;
    // The spread a press at point would turn to, or -1.
    int turnTargetAt(QPointF point) const;

    QPixmap pagePixmap(int page, qreal devicePixelRatio);
    // The desk with the shadows of the pages lying on each side, drawn once per size.
    QPixmap deskPixmap(bool leftShadow, bool rightShadow, qreal ratio);
    // Fills area (in book coordinates) with page as drawn at `at`, then moved by placing.
    void fillWithPage(QPainter& painter, const QPainterPath& area, int page, const QRectF& at,
                      const QTransform& placing = {});
    void shadeGutter(QPainter& painter, const QPainterPath& area, const QRectF& page, bool onLeft) const;
    void paintPage(QPainter& painter, int page, const QRectF& area, bool onLeft);
    // The edges of the leaves lying under the pages of spread index, on both sides.
    void paintEdges(QPainter& painter, int index) const;
    void paintSpread(QPainter& painter);
    // The outlined box in the book's coordinates; empty while its page is not open.
    QRectF outlineInBook();
    // The size of the page's own picture, which is stretched over the page's area.
    QSizeF picturePixels(int page);
    void paintTurn(QPainter& painter, const Turn& turn);

    QString folder_;
    int pageCount_ = 0;
    int spreadIndex_ = 0;
    QSizeF pageAspect_{kPageWidth, kPageHeight};  // the cover's, which every page takes
    QSizeF pageSize_;
    QPointF spineTop_;
    bool rightToLeft_ = false;
    SpreadZoom zoom_;

    std::optional<Turn> turn_;
    QVariantAnimation animation_;
    QPointF fromCorner_;  // the animation's corner path: from, to, and a lift on the way
    QPointF toCorner_;
    qreal lift_ = 0;
    bool completes_ = false;

    bool holding_ = false;  // a sheet held by the pointer
    bool dragged_ = false;  // ... and moved, so letting go is no click
    QPointF pressPoint_;    // in page coordinates of the turn
    bool panning_ = false;  // zoomed in, the pointer moves the pages
    QPointF panFrom_;
    int wheelSteps_ = 0;    // eighths of a degree not yet turned into pages
    // A click's turn, which the second click of a double click takes back.
    int clickedFrom_ = 0;
    QElapsedTimer clicked_;
    bool racing_ = false;   // a key held down: pages are shown only once decoded
    QString typed_;
    int outlinedPage_ = -1;
    QRect outlinedBox_;

    PageLoader pages_;
    // Pages scaled for the screen, by page number; all of one size and pixel ratio.
    QCache<int, QPixmap> pixmaps_;
    QSize pixmapSize_;
    QHash<int, QPixmap> desks_;  // by the sides with shadows
    QSize deskSize_;
};
