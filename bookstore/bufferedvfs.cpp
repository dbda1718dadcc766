/*
 * Wraps sqlite's default VFS in one that gathers consecutive small writes into a single pending
 * run and serves sequential reads from a 64 KiB read-ahead block, passing every other call
 * straight to the system VFS. Each open file is a BufferedFile with the system's own file object
 * placed right after it in the same allocation, and a Buffers object made in xOpen and deleted in
 * xClose. Calls that read, measure, sync, truncate, map, unlock or close go through flush first,
 * so pending bytes reach the file before anything can observe it. Lock changes and writes over
 * cached bytes drop the read-ahead block. BufferedVfsName registers the VFS on first use and hands
 * out its name.
 */
#include "bookstore/bufferedvfs.h"

#include <QtGlobal>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace {

// The system VFS writes at most 128 KiB - 1 at once.
constexpr size_t kBufferBytes = 64 * 1024;

sqlite3_vfs* systemVfs()
{
    // A null name makes sqlite3_vfs_find return the default VFS. It is looked up once and kept, so
    // every call below reaches the same system VFS.
    static sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

struct Buffers {
    std::vector<char> pending;  // bytes not yet written, from pendingStart on
    // File offset of pending's first byte; it has meaning only while pending holds bytes.
    sqlite3_int64 pendingStart = 0;
    int failure = SQLITE_OK;    // a gathered write that failed and is not reported yet
    std::vector<char> ahead;    // bytes read ahead, from aheadStart on
    sqlite3_int64 aheadStart = 0;
    // Where the previous read ended, which is how xRead recognises a sequential read; -1 matches
    // no offset, so the first read is never treated as sequential.
    sqlite3_int64 lastReadEnd = -1;
};

// The file sqlite sees: ours first, the system's file right behind it in the same allocation.
struct BufferedFile {
    // Must stay the first member: sqlite hands back a pointer to it, and self casts that pointer
    // to the whole BufferedFile.
    sqlite3_file base;
    sqlite3_file* real;
    // Created in xOpen only after the system open succeeds, and deleted in xClose.
    Buffers* buffers;
};

BufferedFile* self(sqlite3_file* file)
{
    return reinterpret_cast<BufferedFile*>(file);
}

// Clears the block when [from, to) overlaps it. For example, with ahead covering 4096..69632, a
// write to 8192..9216 drops the whole block, because those cached bytes are now stale.
void dropReadAhead(Buffers& b, sqlite3_int64 from, sqlite3_int64 to)
{
    if (from < b.aheadStart + sqlite3_int64(b.ahead.size()) && to > b.aheadStart)
        b.ahead.clear();
}

// Writes the gathered bytes. A failure is returned at once when report is set; otherwise it
// is kept for the next call whose result sqlite always heeds, so it is never lost.
int flush(BufferedFile* f, bool report)
{
    Buffers& b = *f->buffers;
    // A failure kept from an earlier unreported flush is returned before anything more is written,
    // and it is cleared only when it is reported.
    if (b.failure != SQLITE_OK) {
        const int rc = b.failure;
        if (report)
            b.failure = SQLITE_OK;
        return rc;
    }
    if (b.pending.empty())
        return SQLITE_OK;
    // The whole run goes out in one system write. pending is cleared whether or not that write
    // succeeds, so afterwards the failure code is all that remains of those bytes.
    const int rc = f->real->pMethods->xWrite(f->real, b.pending.data(), int(b.pending.size()), b.pendingStart);
    b.pending.clear();
    if (rc != SQLITE_OK && !report)
        b.failure = rc;
    return rc;
}

// Flushes without reporting, closes the real file regardless, and returns the flush failure in
// preference to the close result.
int xClose(sqlite3_file* file)
{
    BufferedFile* f = self(file);
    const int flushed = flush(f, false);
    const int closed = f->real->pMethods->xClose(f->real);
    delete f->buffers;
    f->buffers = nullptr;
    return flushed != SQLITE_OK ? flushed : closed;
}

// A read lying wholly inside the block is copied from memory. Otherwise, a read that starts where
// the last one ended and is smaller than the block pulls a whole block from that offset. For
// example, after reading 1024 bytes at 4096, a read at 5120 fetches 5120..70656, and the 1024-byte
// reads at 6144, 7168 and onwards are then served from memory.
int xRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset)
{
    BufferedFile* f = self(file);
    if (int rc = flush(f, true); rc != SQLITE_OK)
        return rc;
    Buffers& b = *f->buffers;
    const bool sequential = offset == b.lastReadEnd;
    // Updated on every read, including reads served from the block, so a run of reads stays
    // sequential.
    b.lastReadEnd = offset + amount;
    const sqlite3_int64 aheadEnd = b.aheadStart + sqlite3_int64(b.ahead.size());
    if (offset >= b.aheadStart && offset + amount <= aheadEnd) {
        std::memcpy(data, b.ahead.data() + (offset - b.aheadStart), size_t(amount));
        return SQLITE_OK;
    }
    // Reading on from where the last read ended: the rest of the run is likely to follow.
    if (sequential && size_t(amount) < kBufferBytes) {
        // The block is always read from the requested offset, so the requested bytes are its first
        // bytes.
        b.ahead.resize(kBufferBytes);
        const int rc = f->real->pMethods->xRead(f->real, b.ahead.data(), int(kBufferBytes), offset);
        if (rc == SQLITE_OK) {
            b.aheadStart = offset;
            std::memcpy(data, b.ahead.data(), size_t(amount));
            return SQLITE_OK;
        }
        // Near the end of the file: read just what was asked.
        b.ahead.clear();
    }
    return f->real->pMethods->xRead(f->real, data, amount, offset);
}

// Appends a write that continues the pending run and keeps it within kBufferBytes. Otherwise it
// flushes the run and starts a new one at this offset; a write of kBufferBytes or more skips
// gathering and goes straight to the system file. For example, writes of 1024 bytes at 0, 1024 and
// 2048 become one 3072-byte write, and a following write at 8192 flushes them and starts a new
// run.
int xWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    BufferedFile* f = self(file);
    Buffers& b = *f->buffers;
    // An unreported failure from an earlier flush is returned and cleared here, before anything
    // new is gathered.
    if (b.failure != SQLITE_OK)
        return flush(f, true);
    dropReadAhead(b, offset, offset + amount);
    std::vector<char>& pending = b.pending;
    const bool follows = !pending.empty() && offset == b.pendingStart + sqlite3_int64(pending.size());
    // Capping the run keeps each gathered system write within the limit noted at kBufferBytes.
    if (!follows || pending.size() + size_t(amount) > kBufferBytes) {
        if (int rc = flush(f, true); rc != SQLITE_OK)
            return rc;
        if (size_t(amount) >= kBufferBytes)
            return f->real->pMethods->xWrite(f->real, data, amount, offset);
        b.pendingStart = offset;
    }
    const char* bytes = static_cast<const char*>(data);
    pending.insert(pending.end(), bytes, bytes + amount);
    return SQLITE_OK;
}

// Flushing first means pending bytes past the new end are cut off by the truncate rather than
// written after it. The block is dropped because it may hold bytes the truncate removes.
int xTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    BufferedFile* f = self(file);
    if (int rc = flush(f, true); rc != SQLITE_OK)
        return rc;
    f->buffers->ahead.clear();
    return f->real->pMethods->xTruncate(f->real, size);
}

// Flushing first makes the sync cover every write that sqlite was already told had succeeded.
int xSync(sqlite3_file* file, int flags)
{
    BufferedFile* f = self(file);
    if (int rc = flush(f, true); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xSync(f->real, flags);
}

// Flushing first makes the size include gathered writes that extend the file.
int xFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    BufferedFile* f = self(file);
    if (int rc = flush(f, true); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xFileSize(f->real, size);
}

// Another process may change the file whenever we hold no lock on it.
int xLock(sqlite3_file* file, int level)
{
    // Only read-ahead is dropped here; pending writes stay gathered across a lock change.
    self(file)->buffers->ahead.clear();
    return self(file)->real->pMethods->xLock(self(file)->real, level);
}

// Pending writes go out while the lock is still held. A flush failure is returned in preference to
// the unlock result.
int xUnlock(sqlite3_file* file, int level)
{
    BufferedFile* f = self(file);
    const int flushed = flush(f, false);
    f->buffers->ahead.clear();
    const int unlocked = f->real->pMethods->xUnlock(f->real, level);
    return flushed != SQLITE_OK ? flushed : unlocked;
}

int xCheckReservedLock(sqlite3_file* file, int* reserved)
{
    return self(file)->real->pMethods->xCheckReservedLock(self(file)->real, reserved);
}

// Pending bytes reach the file before any file control runs. A flush failure here is kept for the
// next reporting call rather than returned.
int xFileControl(sqlite3_file* file, int op, void* arg)
{
    BufferedFile* f = self(file);
    flush(f, false);
    return f->real->pMethods->xFileControl(f->real, op, arg);
}

int xSectorSize(sqlite3_file* file)
{
    return self(file)->real->pMethods->xSectorSize(self(file)->real);
}

int xDeviceCharacteristics(sqlite3_file* file)
{
    return self(file)->real->pMethods->xDeviceCharacteristics(self(file)->real);
}

int xShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** map)
{
    return self(file)->real->pMethods->xShmMap(self(file)->real, region, size, extend, map);
}

int xShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return self(file)->real->pMethods->xShmLock(self(file)->real, offset, n, flags);
}

void xShmBarrier(sqlite3_file* file)
{
    self(file)->real->pMethods->xShmBarrier(self(file)->real);
}

int xShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return self(file)->real->pMethods->xShmUnmap(self(file)->real, deleteFlag);
}

int xFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer)
{
    BufferedFile* f = self(file);
    *pointer = nullptr;
    // Pending bytes are written before a page is mapped, so the mapping shows them. Because
    // *pointer was cleared above, a failure leaves the caller with no mapping.
    if (int rc = flush(f, true); rc != SQLITE_OK)
        return rc;
    return f->real->pMethods->xFetch(f->real, offset, amount, pointer);
}

int xUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    return self(file)->real->pMethods->xUnfetch(self(file)->real, offset, pointer);
}

// The version of our methods follows the system file's, so sqlite asks us only for what the
// system file can do.
const sqlite3_io_methods* methodsFor(int version)
{
    // One table per interface version, indexed by version minus 1; members a version lacks are
    // null.
    static const sqlite3_io_methods methods[3] = {
        {1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
         xFileControl, xSectorSize, xDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {2, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
         xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap, nullptr,
         nullptr},
        {3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
         xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch,
         xUnfetch},
    };
    // qBound keeps the index in range: version 0 gets the version-1 table, and anything above 3
    // gets the version-3 table.
    return &methods[qBound(1, version, 3) - 1];
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    BufferedFile* f = self(file);
    // The system file lives right after our struct, in the space makeVfs adds to szOsFile.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    // Our methods are set only after a successful open, so a failed open leaves nothing of ours
    // for sqlite to close.
    f->base.pMethods = nullptr;
    const int rc = systemVfs()->xOpen(systemVfs(), name, f->real, flags, outFlags);
    // A success that leaves the system file without methods is treated as a failed open, reported
    // as SQLITE_CANTOPEN.
    if (rc != SQLITE_OK || !f->real->pMethods) {
        // The system's file cleans up after itself when its methods are set.
        if (f->real->pMethods)
            f->real->pMethods->xClose(f->real);
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    f->buffers = new Buffers;
    f->base.pMethods = methodsFor(f->real->pMethods->iVersion);
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return systemVfs()->xDelete(systemVfs(), name, syncDir);
}

int xAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return systemVfs()->xAccess(systemVfs(), name, flags, result);
}

int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return systemVfs()->xFullPathname(systemVfs(), name, size, out);
}

void* xDlOpen(sqlite3_vfs*, const char* name)
{
    return systemVfs()->xDlOpen(systemVfs(), name);
}

void xDlError(sqlite3_vfs*, int size, char* message)
{
    systemVfs()->xDlError(systemVfs(), size, message);
}

void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return systemVfs()->xDlSym(systemVfs(), handle, symbol);
}

void xDlClose(sqlite3_vfs*, void* handle)
{
    systemVfs()->xDlClose(systemVfs(), handle);
}

int xRandomness(sqlite3_vfs*, int size, char* out)
{
    return systemVfs()->xRandomness(systemVfs(), size, out);
}

int xSleep(sqlite3_vfs*, int microseconds)
{
    return systemVfs()->xSleep(systemVfs(), microseconds);
}

int xCurrentTime(sqlite3_vfs*, double* now)
{
    return systemVfs()->xCurrentTime(systemVfs(), now);
}

int xGetLastError(sqlite3_vfs*, int size, char* out)
{
    // A system VFS without xGetLastError yields 0.
    return systemVfs()->xGetLastError ? systemVfs()->xGetLastError(systemVfs(), size, out) : 0;
}

int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return systemVfs()->xCurrentTimeInt64(systemVfs(), now);
}

// Version 2 is the highest interface whose members are filled in here. xCurrentTimeInt64 is
// offered only when the system VFS has it. Registering with makeDflt 0 leaves the default VFS
// unchanged, so only connections that name this VFS are buffered.
sqlite3_vfs* makeVfs()
{
    static sqlite3_vfs vfs{};
    sqlite3_vfs* root = systemVfs();
    vfs.iVersion = 2;
    // Room for our struct plus the system file that xOpen places right after it.
    vfs.szOsFile = int(sizeof(BufferedFile)) + root->szOsFile;
    vfs.mxPathname = root->mxPathname;
    vfs.zName = "folvenn-buffered";
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    vfs.xAccess = xAccess;
    vfs.xFullPathname = xFullPathname;
    vfs.xDlOpen = xDlOpen;
    vfs.xDlError = xDlError;
    vfs.xDlSym = xDlSym;
    vfs.xDlClose = xDlClose;
    vfs.xRandomness = xRandomness;
    vfs.xSleep = xSleep;
    vfs.xCurrentTime = xCurrentTime;
    vfs.xGetLastError = xGetLastError;
    vfs.xCurrentTimeInt64 = root->iVersion >= 2 && root->xCurrentTimeInt64 ? xCurrentTimeInt64 : nullptr;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? &vfs : nullptr;
}

} // namespace

const char* BufferedVfsName()
{
    // The static runs makeVfs once. If registration failed, this and every later call return null.
    static sqlite3_vfs* vfs = makeVfs();
    return vfs ? vfs->zName : nullptr;
}
