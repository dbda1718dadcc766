/*
 * Shows ThumbnailModel as a single horizontal row of icons and turns clicks into pageChosen.
 * follow replaces the selection with the open spread's pages.
 */
#include "reader/thumbnailstrip.h"

#include <QItemSelectionModel>

#include "reader/thumbnailmodel.h"

ThumbnailStrip::ThumbnailStrip(PageLoader& pages, QWidget* parent)
    : QListView(parent), model_(new ThumbnailModel(pages, this))
{
    setObjectName(QStringLiteral("thumbnailStrip"));
    setModel(model_);
    // Pictures over their numbers, in one row that scrolls.
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    // Rows of one size: the view asks only the rows it shows for their pictures.
    setUniformItemSizes(true);
    setIconSize(ThumbnailModel::kBox);
    setSpacing(3);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // MultiSelection lets both pages of a spread be marked together.
    setSelectionMode(QAbstractItemView::MultiSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keys belong to the pages.
    setFocusPolicy(Qt::NoFocus);
    // The clicked row is the page number.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { emit pageChosen(index.row()); });
}

void ThumbnailStrip::setPageCount(int pageCount)
{
    model_->setPageCount(pageCount);
}

void ThumbnailStrip::follow(const Spread& spread)
{
    QItemSelection open;
    for (int page : {spread.left, spread.right}) {
        // Missing sides (-1) and pages past the rows are skipped, so the cover spread {-1, 0}
        // marks only page 0.
        if (page >= 0 && page < model_->rowCount())
            open.select(model_->index(page), model_->index(page));
    }
    // ClearAndSelect unmarks the previous spread in the same step. An empty selection unmarks
    // everything and scrolls nowhere.
    selectionModel()->select(open, QItemSelectionModel::ClearAndSelect);
    if (!open.isEmpty())
        scrollTo(open.indexes().first(), QAbstractItemView::PositionAtCenter);
}

void ThumbnailStrip::setRightToLeft(bool rightToLeft)
{
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}
