#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/status.h"

// True when the file at path starts with a Jet 4 (Access 2000) database header, as the book
// files of the old Windows program do. Reads only the header.
bool IsJetBookFile(const QString& path);

// An old Windows book file: a Jet 4 database with the tables tupian (tp, one page a row in
// stored order), yeshu (ys1), bianji (the edit lock), cheng (its reader program) and swf (the
// movie). Read through mdbtools' library, which needs no database password and decodes
// encoded pages; the file is opened read-only and never changed. The library trusts the file:
// the program uses this class only inside its reading process (JetBookProcess).
class JetBook {
public:
    // Opens the file and reads ys1, the edit lock and the movie. A file that is not a Jet
    // database, or lacks those tables, gives an error naming it.
    static Status open(const QString& path, std::unique_ptr<JetBook>& book);

    ~JetBook();
    JetBook(const JetBook&) = delete;
    JetBook& operator=(const JetBook&) = delete;

    qint16 lastPage() const { return lastPage_; }
    // "1111" forbids editing; an empty field reads as "".
    const QString& editLock() const { return editLock_; }
    const QByteArray& movie() const { return movie_; }

    // The rows of tupian one at a time, in stored order from the first. Unreadable: the row is
    // there but its bytes cannot be read whole (the file is cut short or damaged there).
    enum class PageRead { Read, Unreadable, End };
    PageRead readNextPage(QByteArray& bytes);

private:
    struct Library;
    explicit JetBook(std::unique_ptr<Library> library);

    std::unique_ptr<Library> library_;
    qint16 lastPage_ = 0;
    QString editLock_;
    QByteArray movie_;
};
