#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QSet>
#include <array>
#include <limits>
#include <memory>
#include <optional>

#include "editor/pagefilestore.h"
#include "platform/status.h"

class BookSession;

// The page editor's undo history and what it knows about saving. A state of the book is the
// page count and the version of every page file, pristine copy and their text layers in the
// work folder; each command that changed pages adds one state. The history learns which pages
// changed from the book's page store as they change, and looks at only those (and pages added)
// when a command ends. The whole folder is looked at only where it must match the book: when
// the history starts from pages just extracted or recovered, before a save, and when deciding
// whether unsaved work must stay for recovery, so a page file damaged or removed behind the
// program's back is never taken as saved. Undo and redo put the files of another state back
// through the store. Kept are at most 100 steps, fewer when the page versions only the history
// needs (neither the pages now nor the saved book) would take more than 200 MB.
// Pages still being written from the book when the history starts are taken into the first
// state as each is about to change, or all at once (waiting for them) when the page count
// changes: until then a page untouched is the book's own in every state.
class EditHistory {
public:
    struct Limits {
        int steps;
        qint64 bytes;
    };
    static constexpr Limits kLimits{100, 200LL * 1024 * 1024};

    explicit EditHistory(BookSession& book, Limits limits = kLimits);
    ~EditHistory();
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Forgets every step: the pages as they are now are the first state. saved says whether
    // the book file holds them; when not (pages recovered after a crash), everything counts
    // as changed until the next save.
    void start(bool saved);
    // Which pages record() looks at: those the store announced, or every page in the folder.
    enum class Look { Announced, WholeFolder };
    // Ends a command: the pages the store announced as changed since the last state (or, with
    // WholeFolder, whatever differs in the folder), and the page count, become one step; false
    // when nothing changed.
    bool record(Look look = Look::Announced);

    bool canUndo() const { return cursor_ > 0; }
    bool canRedo() const { return cursor_ + 1 < states_.size(); }
    // The pages one step earlier or later; page is set to the first page that changed, or the
    // current page when only the page count did. A file that cannot be put back leaves the
    // pages as they then are, taken as a new step, and the status says so.
    Status undo(int& page);
    Status redo(int& page);
    int steps() const { return int(states_.size()) - 1; }

    // Whether the pages differ from what the book file holds.
    bool unsavedChanges() const;
    // The pages that differ from the saved book, page count growth included; nothing when
    // that is not known (recovered pages).
    std::optional<QList<int>> changedSinceSave() const;
    // The pages as they are now are what the book file holds.
    void markSaved();

private:
    // The files of a page in the work folder, each kept in every state.
    enum PageFile { Picture, Pristine, Layer, PristineLayer, PageFileCount };
    using PageVersions = std::array<PageFileStore::Version, PageFileCount>;
    struct State {
        qint16 lastPage = 0;
        QList<PageVersions> pages;
    };
    // Whether the page's picture or words differ between the two states.
    static bool pageDiffers(const State& a, const State& b, int page);
    QString pathOf(PageFile file, int page) const;
    // A page of the first state not looked at yet: the same in every state.
    static constexpr PageFileStore::Version kNotTaken = std::numeric_limits<int>::min();
    static PageVersions notTaken();
    // The page's versions, as they are now, go into every state that has not taken it.
    void takeFirstVersions(int page);
    // Takes every page not taken yet, waiting for those not yet written.
    void takeEveryPage();

    // The versions of every page in the folder now.
    State scan();
    // The last state with the pages announced since and those past its count looked at again.
    State scanChanged();
    PageVersions versionsOf(int page);
    Status moveTo(qsizetype index, int& page);
    void hold(const State& state);
    void release(const State& state);
    void hold(const PageVersions& versions);
    void release(const PageVersions& versions);
    // Drops the oldest steps while there are too many or they take too much room.
    void trim();
    qint64 bytesOnlyHistoryNeeds() const;
    const State& current() const { return states_[cursor_]; }

    BookSession& book_;
    const Limits limits_;
    std::unique_ptr<PageFileStore> store_; // made by start(), in the book's work folder
    QList<State> states_;
    qsizetype cursor_ = 0;
    std::optional<State> saved_;
    QHash<PageFileStore::Version, int> holders_;
    // Pages announced as changed since the last state.
    QSet<int> changed_;
    // Pages of the first state not looked at yet.
    QSet<int> notTaken_;
    QMetaObject::Connection watch_;
    QMetaObject::Connection watchBefore_;
};
