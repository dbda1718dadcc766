/*
 * Reads every entry of an EPUB archive with libzip in archive order, recording its name, whether
 * it was stored uncompressed, and its full uncompressed bytes. Lookups by name return the first
 * entry that matches. Failures are recorded as non-fatal test failures and give an empty list or
 * empty bytes, so the calling test carries on.
 */
#include "tests/editions/epubarchivereader.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zip.h>

QList<ArchiveEntry> ReadArchive(const QString& path)
{
    QList<ArchiveEntry> entries;
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so a malformed archive
    // fails here instead of while reading.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    EXPECT_NE(archive, nullptr) << "libzip error " << error;
    if (!archive)
        return entries;
    for (zip_int64_t n = 0; n < zip_get_num_entries(archive, 0); ++n) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(n), 0, &stat);
        // stat.size is the uncompressed size; ZIP_CM_STORE marks an entry that was not compressed.
        ArchiveEntry entry{QString::fromUtf8(stat.name), stat.comp_method == ZIP_CM_STORE, {}};
        entry.bytes.resize(qsizetype(stat.size));
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(n), 0);
        EXPECT_EQ(zip_fread(file, entry.bytes.data(), stat.size), zip_int64_t(stat.size)) << stat.name;
        zip_fclose(file);
        entries.append(entry);
    }
    // zip_discard closes the archive without writing anything back.
    zip_discard(archive);
    return entries;
}

QByteArray ArchiveFile(const QList<ArchiveEntry>& entries, const QString& name)
{
    for (const ArchiveEntry& entry : entries) {
        if (entry.name == name)
            return entry.bytes;
    }
    // Reaching this point means no entry had the name, which counts as a failure, and the empty
    // bytes let the caller continue.
    ADD_FAILURE() << "no " << name.toStdString() << " in the archive";
    return {};
}
