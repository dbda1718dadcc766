#pragma once

#include <QString>
#include <memory>

#include "platform/status.h"

// A writer's exclusive hold on a book file, taken before it reads what it will write and kept
// to its end, so that two writers (the editor, a typesetting run, pack, publish) never change
// one book at once. The system lets go of a hold when its process ends, however it ends: a
// killed writer never blocks the next one.
class BookHold {
public:
    ~BookHold();
    BookHold(const BookHold&) = delete;
    BookHold& operator=(const BookHold&) = delete;

    // Holds the book at bookPath. A book another writer holds is refused at once with a
    // message that names what holds it.
    static Status take(const QString& bookPath, std::unique_ptr<BookHold>& hold);

    // The file at copyPath is about to take the book's place by a rename: it is held too from
    // now on, so that no other writer finds the new book free between the rename and the end.
    Status holdReplacement(const QString& copyPath);
    // The rename is done: the new book is the one held.
    void replaced();
    // The rename did not happen: the replacement is let go.
    void replacementDropped();

private:
    explicit BookHold(int fd) : fd_(fd) {}

    int fd_ = -1;
    int replacementFd_ = -1;
};
