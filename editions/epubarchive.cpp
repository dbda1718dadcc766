/*
 * Writes a zip archive through libzip with one LazyEntry per entry. add only registers a callback
 * source, and the bytes are produced when zip_close in finish reads each source. Every entry holds
 * a pointer to produced_, where the first producer failure is kept for finish to report. The
 * destructor discards an archive that was never closed and deletes its file.
 */
#include "editions/epubarchive.h"

#include <QCoreApplication>
#include <QFile>
#include <cstring>
#include <optional>
#include <zip.h>

namespace {

// One entry's bytes, made when libzip first asks about its source: libzip asks for each entry's
// size just before it writes the entry, one entry after another, so only one entry's bytes are
// held at a time, and with the size known the entry needs no zip64 extra field.
struct LazyEntry {
    EpubArchive::Producer produce;
    Status* failure;
    QByteArray bytes;
    bool made = false;
    std::optional<qint64> size;
    qint64 offset = 0;
    zip_error_t error;

    bool make()
    {
        // Repeated opens and stats share one production until close drops the bytes.
        if (made)
            return true;
        if (Status s = produce(bytes); !s) {
            // Only the first failure is kept: a later one leaves produced_ alone.
            if (*failure)
                *failure = s;
            // libzip reads this back through ZIP_SOURCE_ERROR.
            zip_error_set(&error, ZIP_ER_READ, 0);
            return false;
        }
        made = true;
        size = bytes.size();
        return true;
    }
};

zip_int64_t readLazyEntry(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* entry = static_cast<LazyEntry*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        if (!entry->make())
            return -1;
        entry->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Never more than what is left, so a read at the end returns 0 and ends the entry.
        const qint64 left = entry->bytes.size() - entry->offset;
        const qint64 count = std::min<qint64>(left, qint64(length));
        std::memcpy(data, entry->bytes.constData() + entry->offset, size_t(count));
        entry->offset += count;
        return count;
    }
    case ZIP_SOURCE_CLOSE:
        // The bytes go but size stays, so a later stat is answered without producing again, while
        // a later open produces afresh.
        entry->bytes = QByteArray();
        entry->made = false;
        return 0;
    case ZIP_SOURCE_STAT: {
        // Asked again once written: the size is kept, the bytes are not made again.
        if (!entry->size && !entry->make())
            return -1;
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = zip_uint64_t(*entry->size);
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(*stat);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&entry->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&entry->error);
        // The source owns the entry: once the source exists, freeing it is the only way the entry
        // is deleted.
        delete entry;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&entry->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

EpubArchive::~EpubArchive()
{
    if (archive_) {
        // Discarding writes nothing; the file at path is then removed, even one that was there
        // before begin.
        zip_discard(archive_);
        QFile::remove(path_);
    }
}

Status EpubArchive::archiveError(const QString& what) const
{
    const char* reason = archive_ ? zip_strerror(archive_) : "";
    return Status::Error(QCoreApplication::translate("Editions", "不能写入“%1”：%2（%3）").arg(path_, what, QString::fromLocal8Bit(reason)));
}

Status EpubArchive::begin(const QString& path)
{
    path_ = path;
    int error = 0;
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive_) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const Status s = Status::Error(QCoreApplication::translate("Editions", "不能写入“%1”（%2）").arg(path, QString::fromLocal8Bit(zip_error_strerror(&reason))));
        zip_error_fini(&reason);
        return s;
    }
    return Status::Ok();
}

Status EpubArchive::add(const QString& name, Compression compression, Producer produce)
{
    auto* entry = new LazyEntry{std::move(produce), &produced_};
    zip_error_init(&entry->error);
    zip_source_t* source = zip_source_function(archive_, readLazyEntry, entry);
    if (!source) {
        // With no source made, nothing owns the entry yet, so it is freed here.
        zip_error_fini(&entry->error);
        delete entry;
        return archiveError(name);
    }
    const zip_int64_t index = zip_file_add(archive_, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A failed zip_file_add leaves the source to the caller; freeing it also frees the entry.
        zip_source_free(source);
        return archiveError(name);
    }
    const zip_int32_t method = compression == Compression::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(archive_, zip_uint64_t(index), method, 0) < 0)
        return archiveError(name);
    return Status::Ok();
}

Status EpubArchive::add(const QString& name, Compression compression, const QByteArray& bytes)
{
    // The lambda keeps a copy of bytes for as long as the entry exists, and copies it out each
    // time the entry is produced.
    return add(name, compression, [bytes](QByteArray& out) {
        out = bytes;
        return Status::Ok();
    });
}

Status EpubArchive::finish()
{
    // On success libzip has freed the handle; clearing archive_ keeps the destructor from
    // discarding it and deleting the finished file.
    if (zip_close(archive_) == 0) {
        archive_ = nullptr;
        return Status::Ok();
    }
    // A producer's own failure says more than libzip's read error.
    return produced_ ? archiveError(QCoreApplication::translate("Editions", "写到一半出错")) : produced_;
}
