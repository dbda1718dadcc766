#pragma once

#include <QString>
#include <optional>

#include "platform/status.h"

// Who holds a book's work folder: a process, what it does there and for which book. The owner
// is written into the folder when a session opens it, so that a folder left by a process that
// died can be told from one in use, one that may hold a user's unsaved pages from one that
// cannot, and a refusal can name the book that holds the folder (the books of one folder share
// it).
struct WorkFolderOwner {
    enum class Use {
        Editing,      // the editor: pages may differ from the book until it is saved
        Typesetting,  // the command line: every printed page is already in the book's journal
        Reading,      // the reader: the pages are copies of the book's
    };
    // Whether the folder may hold pages that differ from the book's and are nowhere else.
    bool mayHoldUnsavedPages() const { return use == Use::Editing; }

    qint64 pid = 0;
    // When the process started, so that a reused pid is not taken for it; a record without it
    // is none of ours.
    qint64 startTime = 0;
    Use use = Use::Editing;
    // The file name of the book the folder is open for; empty in a record that names none.
    QString bookName;

    // The running process pid, with the given use, for the book at bookPath.
    static WorkFolderOwner process(qint64 pid, Use use, const QString& bookPath = QString());
    static WorkFolderOwner thisProcess(Use use, const QString& bookPath = QString());
    // The process is still running (or cannot be checked, which counts as running).
    bool isRunning() const;
    bool isThisProcess() const;
};

// The file in workDir that records its owner.
QString WorkFolderOwnerFile(const QString& workDir);

// The owner recorded in workDir; none when there is no record or it cannot be read, which is
// what a folder made by a session that kept no record looks like.
std::optional<WorkFolderOwner> ReadWorkFolderOwner(const QString& workDir);

// Records this process as workDir's owner, for use on the book at bookPath. A folder held by
// another running process is refused with a message naming the book open there; any other
// record is replaced.
Status ClaimWorkFolder(const QString& workDir, WorkFolderOwner::Use use, const QString& bookPath);
