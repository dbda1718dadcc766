// Preloaded into a child process by the fault tests: counts the calls that change files and,
// at a chosen one, kills the process or makes the disk full from then on. Set FOLVENN_FAULT to
//   count:FILE  count the calls and write their number to FILE at exit
//   kill:N      die by SIGKILL just before the Nth call
//   full:N      from the Nth call on, a write that would make a file longer fails with ENOSPC
//   trace:FILE  append every call but writes to FILE, one line each: "rename NAME", "unlink
//               NAME", "sync folder" or "sync file" and so on, NAME without its folder
// Calls on standard input, output and error are not counted, so that messages always get out.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

enum class Mode { Off, Count, Kill, Full, Trace };

struct Plan {
    Mode mode = Mode::Off;
    long at = 0;
    const char* countFile = nullptr;  // or the trace
};

Plan readPlan()
{
    Plan plan;
    const char* fault = std::getenv("FOLVENN_FAULT");
    if (!fault)
        return plan;
    if (std::strncmp(fault, "count:", 6) == 0) {
        plan.mode = Mode::Count;
        plan.countFile = fault + 6;
    } else if (std::strncmp(fault, "kill:", 5) == 0) {
        plan.mode = Mode::Kill;
        plan.at = std::atol(fault + 5);
    } else if (std::strncmp(fault, "trace:", 6) == 0) {
        plan.mode = Mode::Trace;
        plan.countFile = fault + 6;
    } else if (std::strncmp(fault, "full:", 5) == 0) {
        plan.mode = Mode::Full;
        plan.at = std::atol(fault + 5);
    }
    return plan;
}

const Plan& plan()
{
    static const Plan p = readPlan();
    return p;
}

std::atomic<long> calls{0};

// Counts one call; true when the disk is full for it.
bool counted()
{
    const long n = ++calls;
    if (plan().mode == Mode::Kill && n == plan().at)
        raise(SIGKILL);
    return plan().mode == Mode::Full && n >= plan().at;
}

// A write of size bytes at offset (negative: at the file position) would make the file longer.
bool grows(int fd, size_t size, off_t offset)
{
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (offset < 0)
        offset = (fcntl(fd, F_GETFL) & O_APPEND) ? status.st_size : lseek(fd, 0, SEEK_CUR);
    return offset + off_t(size) > status.st_size;
}

// In trace mode, notes a call that is not a write.
void trace(const char* call, const char* path)
{
    if (plan().mode != Mode::Trace)
        return;
    if (FILE* out = std::fopen(plan().countFile, "a")) {
        const char* name = path ? std::strrchr(path, '/') : nullptr;
        std::fprintf(out, "%s %s\n", call, name ? name + 1 : (path ? path : ""));
        std::fclose(out);
    }
}

void traceSync(const char* call, int fd)
{
    struct stat status;
    const bool folder = fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
    trace(call, folder ? "folder" : "file");
}

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void writeCount()
{
    if (plan().mode != Mode::Count)
        return;
    if (FILE* out = std::fopen(plan().countFile, "w")) {
        std::fprintf(out, "%ld\n", calls.load());
        std::fclose(out);
    }
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size)
{
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (fd > 2 && counted() && grows(fd, size, -1)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, size);
}

ssize_t writev(int fd, const struct iovec* parts, int count)
{
    static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    size_t size = 0;
    for (int i = 0; i < count; ++i)
        size += parts[i].iov_len;
    if (fd > 2 && counted() && grows(fd, size, -1)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, parts, count);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset)
{
    static auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (fd > 2 && counted() && grows(fd, size, offset)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, size, offset);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    return pwrite64(fd, data, size, offset);
}

int fsync(int fd)
{
    static auto real = next<int (*)(int)>("fsync");
    counted();
    traceSync("sync", fd);
    return real(fd);
}

int fdatasync(int fd)
{
    static auto real = next<int (*)(int)>("fdatasync");
    counted();
    traceSync("sync", fd);
    return real(fd);
}

int ftruncate64(int fd, off64_t length)
{
    static auto real = next<int (*)(int, off64_t)>("ftruncate64");
    counted();
    return real(fd, length);
}

int ftruncate(int fd, off_t length)
{
    return ftruncate64(fd, length);
}

int rename(const char* from, const char* to)
{
    static auto real = next<int (*)(const char*, const char*)>("rename");
    counted();
    trace("rename", to);
    return real(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    static auto real = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    counted();
    trace("rename", to);
    return real(fromDir, from, toDir, to, flags);
}

int unlink(const char* path)
{
    static auto real = next<int (*)(const char*)>("unlink");
    counted();
    trace("unlink", path);
    return real(path);
}

int unlinkat(int dir, const char* path, int flags)
{
    static auto real = next<int (*)(int, const char*, int)>("unlinkat");
    counted();
    trace("unlink", path);
    return real(dir, path, flags);
}

} // extern "C"
