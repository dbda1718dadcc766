/*
 * Encodes and decodes the record stream that carries an old book from the reading process to the
 * program. WriteJetBookRecords runs in the reading process. It opens the book with JetBook, writes
 * the header records, then one record per row of tupian, and finally End. TakeJetRecord runs in
 * the program and takes whole records off the front of a buffer that grows as output arrives. Each
 * record is a 5-byte header followed by its bytes.
 */
#include "bookstore/jetstream.h"

#include <QtEndian>
#include <memory>

#include "bookstore/jetbook.h"

namespace {

// One kind byte followed by a 4-byte little-endian length.
constexpr qsizetype kHeaderBytes = 5;

bool write(QIODevice& out, JetRecord kind, const QByteArray& bytes)
{
    char header[kHeaderBytes];
    header[0] = char(kind);
    qToLittleEndian(quint32(bytes.size()), header + 1);
    return out.write(header, kHeaderBytes) == kHeaderBytes && out.write(bytes) == bytes.size();
}

} // namespace

bool WriteJetBookRecords(const QString& path, QIODevice& out)
{
    std::unique_ptr<JetBook> book;
    if (Status s = JetBook::open(path, book); !s)
        return write(out, JetRecord::Failed, s.message().toUtf8());
    QByteArray lastPage(2, '\0');
    qToLittleEndian(book->lastPage(), lastPage.data());
    if (!write(out, JetRecord::LastPage, lastPage) || !write(out, JetRecord::EditLock, book->editLock().toUtf8()) ||
        !write(out, JetRecord::Movie, book->movie()))
        return false;
    QByteArray bytes;
    // An Unreadable row goes out as a record with no bytes, so the program still sees one record
    // per row.
    for (JetBook::PageRead read; (read = book->readNextPage(bytes)) != JetBook::PageRead::End;) {
        const bool written = read == JetBook::PageRead::Read ? write(out, JetRecord::Page, bytes)
                                                             : write(out, JetRecord::Unreadable, {});
        if (!written)
            return false;
    }
    return write(out, JetRecord::End, {});
}

bool TakeJetRecord(QByteArray& buffered, JetRecord& kind, QByteArray& bytes)
{
    if (buffered.size() < kHeaderBytes)
        return false;
    const quint32 length = qFromLittleEndian<quint32>(buffered.constData() + 1);
    // This cannot go negative, because the check above keeps at least 5 bytes. Example: 7 buffered
    // bytes with a length of 3 leave 2 < 3, so the call waits for more output.
    if (quint64(buffered.size() - kHeaderBytes) < length)
        return false;
    kind = JetRecord(buffered[0]);
    bytes = buffered.mid(kHeaderBytes, qsizetype(length));
    buffered.remove(0, kHeaderBytes + qsizetype(length));
    return true;
}
