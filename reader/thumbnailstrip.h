#pragma once

#include <QListView>

#include "reader/spread.h"

class PageLoader;
class ThumbnailModel;

// A strip of small pages under the open book: a click on one goes there, and the pages lying
// open are marked and kept in sight.
class ThumbnailStrip : public QListView {
    Q_OBJECT

public:
    ThumbnailStrip(PageLoader& pages, QWidget* parent = nullptr);

    void setPageCount(int pageCount);
    // Marks the pages of spread and scrolls them into sight.
    void follow(const Spread& spread);
    // Runs right to left, as the book does.
    void setRightToLeft(bool rightToLeft);

signals:
    void pageChosen(int page);

private:
    ThumbnailModel* model_;
};
