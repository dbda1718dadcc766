/*
 * Keeps the page editor's undo history as a list of book states, each the page count plus one
 * store version per page file, with a cursor at the current state. Files are put back between
 * states through the page store. The two connections made here feed the history: pageChanged adds
 * to changed_, which record() rescans, and pageAboutToChange lets takeFirstVersions keep a page's
 * old files before its first change. start() must run before record, undo or redo, because it
 * makes the version store. Each version used by a state or by saved_ is counted in holders_
 * through hold and release, and the store drops a version once nothing holds it.
 */
#include "editor/edithistory.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

#include "bookstore/booksession.h"

EditHistory::EditHistory(BookSession& book, Limits limits) : book_(book), limits_(limits)
{
    // Only the page number is noted here; the page's files are read again when record() ends the
    // command.
    watch_ = QObject::connect(&book_.pages(), &PageStore::pageChanged, [this](int page) { changed_.insert(page); });
    // This fires before the write, so the page's old files can still be kept for states that have
    // not taken it yet.
    watchBefore_ = QObject::connect(&book_.pages(), &PageStore::pageAboutToChange,
                                    [this](int page) { takeFirstVersions(page); });
}

EditHistory::~EditHistory()
{
    QObject::disconnect(watch_);
    QObject::disconnect(watchBefore_);
}

void EditHistory::start(bool saved)
{
    // The saved state and every hold count go before the old store does, since all of them refer
    // to that store's versions.
    saved_.reset();
    holders_.clear();
    store_.reset(); // and the versions it kept
    store_ = std::make_unique<PageFileStore>(book_.workDir() + QStringLiteral(".history"));
    // With pages still being written in the background, every page starts untaken, so scan() marks
    // them instead of reading files that may not be there yet.
    notTaken_.clear();
    // Pages still being written are taken as they are needed: the book opens at once.
    if (book_.pages().writingInBackground()) {
        for (int page = 0; page <= book_.lastPage(); ++page)
            notTaken_.insert(page);
    }
    states_ = {scan()};
    changed_.clear();
    cursor_ = 0;
    // The first state's versions get their first hold; markSaved then adds a second hold for
    // saved_.
    hold(states_.first());
    if (saved)
        markSaved();
}

QString EditHistory::pathOf(PageFile file, int page) const
{
    // pathOf casts one enumeration to the other, so both must list the same file kinds in the same
    // order.
    static_assert(int(PageFileCount) == PageStore::kFileCount);
    return book_.pages().path(page, PageStore::File(file));
}

EditHistory::PageVersions EditHistory::versionsOf(int page)
{
    PageVersions versions;
    for (int file = 0; file < PageFileCount; ++file)
        versions[file] = store_->keep(pathOf(PageFile(file), page));
    return versions;
}

EditHistory::PageVersions EditHistory::notTaken()
{
    PageVersions versions;
    versions.fill(kNotTaken);
    return versions;
}

void EditHistory::takeFirstVersions(int page)
{
    // remove() is false for a page already taken or never untaken, so a repeated call does
    // nothing.
    if (!notTaken_.remove(page))
        return;
    const PageVersions versions = versionsOf(page);
    QList<State*> states;
    for (State& state : states_)
        states.append(&state);
    if (saved_)
        states.append(&*saved_);
    // Each state still marking the page untaken gets the same versions plus one hold per state, so
    // the counts match the number of states that use them. States too short to have the page are
    // skipped.
    for (State* state : std::as_const(states)) {
        if (page < state->pages.size() && state->pages[page] == notTaken()) {
            state->pages[page] = versions;
            hold(versions);
        }
    }
}

void EditHistory::takeEveryPage()
{
    if (notTaken_.isEmpty())
        return;
    // Waits for the background writing, so every untaken page's files exist before they are kept.
    book_.pages().ensureAllPages();
    QList<int> pages = notTaken_.values();
    std::sort(pages.begin(), pages.end());
    for (int page : std::as_const(pages))
        takeFirstVersions(page);
}

EditHistory::State EditHistory::scan()
{
    State state;
    state.lastPage = book_.lastPage();
    state.pages.reserve(state.lastPage + 1);
    for (int page = 0; page <= state.lastPage; ++page)
        state.pages.append(notTaken_.contains(page) ? notTaken() : versionsOf(page));
    return state;
}

EditHistory::State EditHistory::scanChanged()
{
    // Starts from a copy of the current state, so unchanged pages keep their versions without
    // another keep().
    State state = current();
    const qsizetype known = state.pages.size();
    state.lastPage = book_.lastPage();
    // Shrinking drops pages past the new count; growing adds entries that the loop fills. Example:
    // known 5 and lastPage 7 give pages 5, 6 and 7 read from the folder, plus any announced pages
    // below 5.
    state.pages.resize(state.lastPage + 1);
    for (int page = 0; page <= state.lastPage; ++page) {
        if (page >= known || changed_.contains(page))
            state.pages[page] = versionsOf(page);
    }
    return state;
}

bool EditHistory::pageDiffers(const State& a, const State& b, int page)
{
    // A page missing from either state always counts as differing.
    if (page >= a.pages.size() || page >= b.pages.size())
        return true;
    const PageVersions& x = a.pages[page];
    const PageVersions& y = b.pages[page];
    // Only the page picture and its text layer count; pristine copies never make a page differ.
    return x[Picture] != y[Picture] || x[Layer] != y[Layer];
}

bool EditHistory::record(Look look)
{
    // A state of another page count may lack pages not taken yet: no state holds them untaken
    // from here on.
    if (book_.lastPage() != current().lastPage)
        takeEveryPage();
    State now = look == Look::WholeFolder ? scan() : scanChanged();
    // Cleared whether or not a step results, so announcements are never counted twice.
    changed_.clear();
    const State& last = current();
    if (now.lastPage == last.lastPage && now.pages == last.pages)
        return false;
    // A new step after undoing discards the redo branch and releases its versions.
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
    // page is set to the current page even when there is nothing to undo.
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
    if (current().lastPage != states_[index].lastPage)
        takeEveryPage();
    const State& from = current();
    const State& to = states_[index];
    // Pages changed before and not yet taken stay to be looked at; those put back now are as
    // the state says.
    const QSet<int> notTaken = changed_;
    std::optional<int> firstChanged;
    bool restored = true;
    // Covers pages of both counts. For a page past a state's end the lambda gives 0, so with
    // from.lastPage 3 and to.lastPage 5, pages 4 and 5 are put back from the target state.
    for (int n = 0; n <= std::max(from.lastPage, to.lastPage); ++n) {
        const auto version = [n](const State& state, PageFile file) {
            return n < state.pages.size() ? state.pages[n][file] : 0;
        };
        for (int file = 0; file < PageFileCount; ++file) {
            const PageFile kind = PageFile(file);
            if (version(from, kind) == version(to, kind))
                continue;
            const PageFileStore::Version wanted = version(to, kind);
            // putBack is called before the && test, so every differing file is still tried after
            // an earlier one failed.
            restored = book_.pages().putBack(n, PageStore::File(kind),
                                             [&](const QString& path) { return store_->restore(wanted, path); }) &&
                       restored;
            if (!firstChanged && n <= to.lastPage && (kind == Picture || kind == Layer))
                firstChanged = n;
        }
    }
    const bool countChanged = book_.lastPage() != to.lastPage;
    book_.setLastPage(to.lastPage);
    if (countChanged)
        book_.pages().announceAllPages();
    // Example: only the count changed, from 8 pages to lastPage 4, with page 7 current: page
    // becomes 4.
    page = firstChanged.value_or(std::min(book_.currentPage(), int(to.lastPage)));
    if (restored) {
        // Announcements caused by the files put back here are replaced by those pending before the
        // move.
        changed_ = notTaken;
        cursor_ = index;
        return Status::Ok();
    }
    // What did come back is a state of its own; the history goes on from there.
    record();
    return Status::Error(QCoreApplication::translate("PageEditor", "有的页不能恢复成原来的样子，页面是现在显示的样子。"));
}

bool EditHistory::unsavedChanges() const
{
    // No saved state, or a different page count, counts as unsaved.
    if (!saved_ || saved_->lastPage != current().lastPage)
        return true;
    for (int page = 0; page <= current().lastPage; ++page) {
        if (pageDiffers(*saved_, current(), page))
            return true;
    }
    return false;
}

std::optional<QList<int>> EditHistory::changedSinceSave() const
{
    // Empty until markSaved has run, as after start(false).
    if (!saved_)
        return std::nullopt;
    QList<int> changed;
    const State& now = current();
    // Pages past the saved count differ by pageDiffers' rule, so added pages are listed.
    for (int page = 0; page <= now.lastPage; ++page) {
        if (pageDiffers(*saved_, now, page))
            changed.append(page);
    }
    return changed;
}

void EditHistory::markSaved()
{
    // The old saved state's holds are released before it is replaced; the copy is then held.
    if (saved_)
        release(*saved_);
    saved_ = current();
    hold(*saved_);
}

void EditHistory::hold(const State& state)
{
    for (const PageVersions& versions : state.pages)
        hold(versions);
}

void EditHistory::release(const State& state)
{
    for (const PageVersions& versions : state.pages)
        release(versions);
}

void EditHistory::hold(const PageVersions& versions)
{
    for (PageFileStore::Version version : versions) {
        // kNotTaken is not a store version and is never counted or dropped.
        if (version != kNotTaken)
            ++holders_[version];
    }
}

void EditHistory::release(const PageVersions& versions)
{
    for (PageFileStore::Version version : versions) {
        if (version == kNotTaken)
            continue;
        // The store drops the version only when its last holder lets go.
        if (--holders_[version] == 0) {
            holders_.remove(version);
            store_->drop(version);
        }
    }
}

void EditHistory::trim()
{
    // cursor_ > 0 keeps the current state and drops the oldest states first, stepping the cursor
    // back with each one.
    while (cursor_ > 0 && (steps() > limits_.steps || bytesOnlyHistoryNeeds() > limits_.bytes)) {
        release(states_.takeFirst());
        --cursor_;
    }
}

qint64 EditHistory::bytesOnlyHistoryNeeds() const
{
    QSet<PageFileStore::Version> needed;
    // Versions used by the current or saved state are excluded; the rest of holders_ is the room
    // that only undo and redo need.
    for (const State* state : {&current(), saved_ ? &*saved_ : nullptr}) {
        if (!state)
            continue;
        for (const PageVersions& versions : state->pages)
            needed.unite(QSet<PageFileStore::Version>(versions.cbegin(), versions.cend()));
    }
    qint64 bytes = 0;
    for (auto it = holders_.cbegin(); it != holders_.cend(); ++it) {
        if (!needed.contains(it.key()))
            bytes += store_->size(it.key());
    }
    return bytes;
}
