#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <memory>

#include "bookstore/jetbook.h"
#include "bookstore/jetstream.h"
#include "platform/status.h"

// An old Windows book file read by JetBook in a process of our own, folvenn-oldbook (beside
// the program, or in ../lib/folvenn once installed), so that a damaged file that crashes or
// loops the Jet library, or makes it allocate without end, ends that process and never the
// program. The process may use at most FOLVENN_OLD_BOOK_MEMORY_MB of address space (default
// 256; a good book needs about 64 and its largest value twice over) and
// FOLVENN_OLD_BOOK_CPU_SECONDS of processor time (default 30): a value whose chain of pages
// never ends is then cut off as unreadable, or the process is ended. Any end but a whole book
// read is "这个旧版书本文件已损坏，不能转换".
class JetBookProcess {
public:
    // Starts the process and reads ys1, the edit lock and the movie; a file JetBook refuses
    // gives JetBook's message.
    static Status open(const QString& path, std::unique_ptr<JetBookProcess>& book);

    // Stops the process if it is still reading.
    ~JetBookProcess();
    JetBookProcess(const JetBookProcess&) = delete;
    JetBookProcess& operator=(const JetBookProcess&) = delete;

    qint16 lastPage() const { return lastPage_; }
    const QString& editLock() const { return editLock_; }
    const QByteArray& movie() const { return movie_; }

    // The rows of tupian one at a time, as JetBook::readNextPage gives them; past End it keeps
    // giving End. An error when the process ended before the last row.
    Status readNextPage(QByteArray& bytes, JetBook::PageRead& read);

private:
    JetBookProcess() = default;
    Status start(const QString& path);
    // The next record from the process; false when it ended without one.
    bool nextRecord(JetRecord& kind, QByteArray& bytes);

    QProcess process_;
    QByteArray buffered_;
    bool ended_ = false;
    qint16 lastPage_ = 0;
    QString editLock_;
    QByteArray movie_;
};
