/*
 * Turns PageLoader into list rows. Each row's picture is asked for in data(), and the loader's
 * thumbnailReady signal marks that row changed so the view asks again.
 */
#include "reader/thumbnailmodel.h"

#include <QColor>
#include <QGuiApplication>
#include <QPixmap>

#include "bookstore/pagenumbers.h"
#include "reader/pageloader.h"

ThumbnailModel::ThumbnailModel(PageLoader& pages, QObject* parent) : QAbstractListModel(parent), pages_(pages)
{
    connect(&pages_, &PageLoader::thumbnailReady, this, [this](int page) {
        // Signals for pages past the current rows are dropped, since those rows don't exist.
        if (page < pageCount_)
            emit dataChanged(index(page), index(page), {Qt::DecorationRole});
    });
}

void ThumbnailModel::setPageCount(int pageCount)
{
    beginResetModel();
    pageCount_ = pageCount;
    endResetModel();
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : pageCount_;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const
{
    const int page = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return ShownPageName(page);
    case Qt::ToolTipRole:
        return ShownPageTitle(page);
    case Qt::DecorationRole: {
        // Made with the screen's own pixels.
        const qreal ratio = qGuiApp->devicePixelRatio();
        // The picture is sized for the screen's pixels: with a ratio of 2, the 48 × 64 box asks
        // for 96 × 128.
        const QImage picture = pages_.thumbnail(page, kBox * ratio);
        QPixmap shown;
        if (!picture.isNull()) {
            shown = QPixmap::fromImage(picture);
        } else {
            // Plain paper until the picture is made.
            shown = QPixmap(QSize(kBox.width() * 3 / 4, kBox.height()) * ratio);
            shown.fill(QColor(0xE8, 0xE4, 0xDA));
        }
        shown.setDevicePixelRatio(ratio);
        return shown;
    }
    default:
        return {};
    }
}
