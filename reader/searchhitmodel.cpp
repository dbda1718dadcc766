/*
 * Holds a borrowed pointer to the searched text and the list of hits in it, and swaps both inside
 * a model reset so that attached views drop their old rows. A row's text is looked up only when a
 * view asks for it.
 */
#include "reader/searchhitmodel.h"

#include <QCoreApplication>

#include "bookstore/pagenumbers.h"

void SearchHitModel::show(const BookText& text, QList<TextHit> hits)
{
    beginResetModel();
    text_ = &text;
    hits_ = std::move(hits);
    endResetModel();
}

void SearchHitModel::clear()
{
    beginResetModel();
    text_ = nullptr;
    hits_.clear();
    endResetModel();
}

int SearchHitModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(hits_.size());
}

QVariant SearchHitModel::data(const QModelIndex& index, int role) const
{
    // Child indexes, rows past the list and every role but display give nothing.
    if (!index.isValid() || index.row() >= hits_.size() || role != Qt::DisplayRole)
        return {};
    const TextHit& hit = hits_[index.row()];
    // A line printed in several rows is listed in one.
    QString line = text_->line(hit).text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QCoreApplication::translate("Reader", "%1　%2").arg(ShownPageTitle(hit.page), line);
}
