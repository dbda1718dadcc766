#include "editor/edithistory.h"

#include <QSet>
#include <algorithm>

#include "bookstore/booksession.h"

EditHistory::EditHistory(BookSession& book, Limits limits) : book_(book), limits_(limits) {}

void EditHistory::start(bool saved)
{
    saved_.reset();
    holders_.clear();
    store_.reset(); // and the versions it kept
    store_ = std::make_unique<PageFileStore>(book_.workDir() + QStringLiteral(".history"));
    states_ = {scan()};
    cursor_ = 0;
    hold(states_.first());
    if (saved)
        markSaved();
}

EditHistory::State EditHistory::scan()
{
    State state;
    state.lastPage = book_.lastPage();
    state.pages.reserve(state.lastPage + 1);
    state.pristines.reserve(state.lastPage + 1);
    for (int page = 0; page <= state.lastPage; ++page) {
        state.pages.append(store_->keep(book_.pagePath(page)));
        state.pristines.append(store_->keep(book_.pristinePath(page)));
    }
    return state;
}

bool EditHistory::record()
{
    State now = scan();
    const State& last = current();
    if (now.lastPage == last.lastPage && now.pages == last.pages && now.pristines == last.pristines)
        return false;
    while (canRedo())
        release(states_.takeLast());
    hold(now);
    states_.append(std::move(now));
    cursor_ = states_.size() - 1;
    trim();
    return true;
}

Status EditHistory::undo(int& page)
{
    page = book_.currentPage();
    if (!canUndo())
        return Status::Ok();
    return moveTo(cursor_ - 1, page);
}

Status EditHistory::redo(int& page)
{
    page = book_.currentPage();
    if (!canRedo())
        return Status::Ok();
    return moveTo(cursor_ + 1, page);
}

Status EditHistory::moveTo(qsizetype index, int& page)
{
    const State& from = current();
    const State& to = states_[index];
    std::optional<int> firstChanged;
    bool restored = true;
    for (int n = 0; n <= std::max(from.lastPage, to.lastPage); ++n) {
        const auto version = [n](const QList<PageFileStore::Version>& list) {
            return n < list.size() ? list[n] : 0;
        };
        if (version(from.pages) != version(to.pages)) {
            restored = store_->restore(version(to.pages), book_.pagePath(n)) && restored;
            if (!firstChanged && n <= to.lastPage)
                firstChanged = n;
        }
        if (version(from.pristines) != version(to.pristines))
            restored = store_->restore(version(to.pristines), book_.pristinePath(n)) && restored;
    }
    book_.setLastPage(to.lastPage);
    page = firstChanged.value_or(std::min(book_.currentPage(), int(to.lastPage)));
    if (restored) {
        cursor_ = index;
        return Status::Ok();
    }
    // What did come back is a state of its own; the history goes on from there.
    record();
    return Status::Error(QStringLiteral("有的页不能恢复成原来的样子，页面是现在显示的样子。"));
}

bool EditHistory::unsavedChanges() const
{
    return !saved_ || saved_->lastPage != current().lastPage || saved_->pages != current().pages;
}

std::optional<QList<int>> EditHistory::changedSinceSave() const
{
    if (!saved_)
        return std::nullopt;
    QList<int> changed;
    const State& now = current();
    for (int page = 0; page <= now.lastPage; ++page) {
        if (page >= saved_->pages.size() || saved_->pages[page] != now.pages[page])
            changed.append(page);
    }
    return changed;
}

void EditHistory::markSaved()
{
    if (saved_)
        release(*saved_);
    saved_ = current();
    hold(*saved_);
}

void EditHistory::hold(const State& state)
{
    for (const QList<PageFileStore::Version>* list : {&state.pages, &state.pristines}) {
        for (PageFileStore::Version version : *list)
            ++holders_[version];
    }
}

void EditHistory::release(const State& state)
{
    for (const QList<PageFileStore::Version>* list : {&state.pages, &state.pristines}) {
        for (PageFileStore::Version version : *list) {
            if (--holders_[version] == 0) {
                holders_.remove(version);
                store_->drop(version);
            }
        }
    }
}

void EditHistory::trim()
{
    while (cursor_ > 0 && (steps() > limits_.steps || bytesOnlyHistoryNeeds() > limits_.bytes)) {
        release(states_.takeFirst());
        --cursor_;
    }
}

qint64 EditHistory::bytesOnlyHistoryNeeds() const
{
    QSet<PageFileStore::Version> needed;
    for (const State* state : {&current(), saved_ ? &*saved_ : nullptr}) {
        if (!state)
            continue;
        for (const QList<PageFileStore::Version>* list : {&state->pages, &state->pristines})
            needed.unite(QSet<PageFileStore::Version>(list->cbegin(), list->cend()));
    }
    qint64 bytes = 0;
    for (auto it = holders_.cbegin(); it != holders_.cend(); ++it) {
        if (!needed.contains(it.key()))
            bytes += store_->size(it.key());
    }
    return bytes;
}
