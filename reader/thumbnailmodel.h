#pragma once

#include <QAbstractListModel>
#include <QSize>

class PageLoader;

// The pages of the book shown as small pictures, one row a page. A picture is asked for
// only when a view shows its row, and made on the loader's thread.
class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr QSize kBox{48, 64};

    ThumbnailModel(PageLoader& pages, QObject* parent = nullptr);

    void setPageCount(int pageCount);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    PageLoader& pages_;
    int pageCount_ = 0;
};
