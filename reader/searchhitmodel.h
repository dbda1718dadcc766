#pragma once

#include <QAbstractListModel>

#include "bookstore/textsearch.h"

// The lines a search found, one row each: the page's name and the line's text. Rows are made
// as the list shows them, so a word found on every page lists at once.
class SearchHitModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Lists hits, found in text, which must outlive them here.
    void show(const BookText& text, QList<TextHit> hits);
    void clear();

    const QList<TextHit>& hits() const { return hits_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const BookText* text_ = nullptr;
    QList<TextHit> hits_;
};
