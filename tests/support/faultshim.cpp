// Preloaded into a child process by the fault tests: counts the calls that change the files in
// chosen folders and, at a chosen one, kills the process or makes the disk full from then on.
// The calls are counted, not timed, so a point names the same step of the run however busy the
// machine is. FOLVENN_FAULT_FOLDERS names the folders, ':' between them: a call counts when it
// changes one of them or a file right in one (not in a folder below); a folder named with "/**"
// after it counts everything below it too. FOLVENN_FAULT says what
// to do at the calls:
//   kill:N   die by SIGKILL just before the Nth
//   stop:N   stop by SIGSTOP just before the Nth, to go on when the test sends SIGCONT
//   full:N   from the Nth on, every write that would make a file longer fails with ENOSPC, in
//            any folder but on standard input, output and error, so that messages get out
// FOLVENN_FAULT_TRACE names a file that gets each call (up to a kill), one a line: "write NAME",
// "sync NAME", "truncate NAME", "rename NAME" (the new name) or "unlink NAME"; NAME is the
// file's path from the folder named, "(folder)" for that folder itself.
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

enum class Mode { Off, Kill, Stop, Full };

struct Plan {
    Mode mode = Mode::Off;
    long at = 0;
    int traceFd = -1;
    const char* folders = "";
};

Plan readPlan()
{
    Plan plan;
    const char* folders = std::getenv("FOLVENN_FAULT_FOLDERS");
    if (!folders)
        return plan;
    plan.folders = folders;
    const char* fault = std::getenv("FOLVENN_FAULT");
    if (fault && std::strncmp(fault, "kill:", 5) == 0) {
        plan.mode = Mode::Kill;
        plan.at = std::atol(fault + 5);
    } else if (fault && std::strncmp(fault, "stop:", 5) == 0) {
        plan.mode = Mode::Stop;
        plan.at = std::atol(fault + 5);
    } else if (fault && std::strncmp(fault, "full:", 5) == 0) {
        plan.mode = Mode::Full;
        plan.at = std::atol(fault + 5);
    }
    if (const char* trace = std::getenv("FOLVENN_FAULT_TRACE"))
        plan.traceFd = ::open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    return plan;
}

const Plan& plan()
{
    static const Plan p = readPlan();
    return p;
}

// The libc functions behind ours. All are looked up while the process is still one thread, so
// that a first call never looks one up while another thread holds the loader's lock.
template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

struct Real {
    ssize_t (*write)(int, const void*, size_t) = next<decltype(write)>("write");
    ssize_t (*writev)(int, const struct iovec*, int) = next<decltype(writev)>("writev");
    ssize_t (*pwrite64)(int, const void*, size_t, off64_t) = next<decltype(pwrite64)>("pwrite64");
    int (*fsync)(int) = next<decltype(fsync)>("fsync");
    int (*fdatasync)(int) = next<decltype(fdatasync)>("fdatasync");
    int (*ftruncate64)(int, off64_t) = next<decltype(ftruncate64)>("ftruncate64");
    int (*rename)(const char*, const char*) = next<decltype(rename)>("rename");
    int (*renameat2)(int, const char*, int, const char*, unsigned) = next<decltype(renameat2)>("renameat2");
    int (*unlink)(const char*) = next<decltype(unlink)>("unlink");
    int (*unlinkat)(int, const char*, int) = next<decltype(unlinkat)>("unlinkat");
};

const Real& real()
{
    static const Real r;
    return r;
}

__attribute__((constructor)) void lookUpEarly()
{
    plan();
    real();
}

struct Path {
    char text[PATH_MAX] = "";
};

// The file an open descriptor names.
Path pathOf(int fd)
{
    Path path;
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path.text, sizeof path.text - 1);
    path.text[n > 0 ? n : 0] = '\0';
    return path;
}

// name as seen from folder dir (AT_FDCWD: the working folder).
Path pathOf(int dir, const char* name)
{
    Path path;
    if (name[0] == '/') {
        std::snprintf(path.text, sizeof path.text, "%s", name);
        return path;
    }
    Path base;
    if (dir == AT_FDCWD) {
        if (!::getcwd(base.text, sizeof base.text))
            base.text[0] = '\0';
    } else {
        base = pathOf(dir);
    }
    std::snprintf(path.text, sizeof path.text, "%s/%s", base.text, name);
    return path;
}

// The name a call on path is traced under; none when path is not in a watched folder.
const char* watchedName(const Path& path)
{
    for (const char* folder = plan().folders; *folder;) {
        const char* end = std::strchr(folder, ':');
        const size_t length = end ? size_t(end - folder) : std::strlen(folder);
        const bool below = length > 3 && std::strncmp(folder + length - 3, "/**", 3) == 0;
        const size_t named = below ? length - 3 : length;
        if (named > 0 && std::strncmp(path.text, folder, named) == 0) {
            const char* rest = path.text + named;
            if (*rest == '\0')
                return "(folder)";
            if (*rest == '/' && rest[1] != '\0' && (below || !std::strchr(rest + 1, '/')))
                return rest + 1;
        }
        folder += length + (end ? 1 : 0);
    }
    return nullptr;
}

std::mutex counting;  // the count and the trace's lines stay in the same order
long calls = 0;
std::atomic<bool> full{false};

// Counts a call on path when it is watched and does what the plan says there. True when the
// disk is full by then.
bool note(const char* call, const Path& path)
{
    if (const char* name = watchedName(path)) {
        std::lock_guard lock(counting);
        const long n = ++calls;
        if (plan().mode == Mode::Kill && n == plan().at)
            raise(SIGKILL);
        if (plan().mode == Mode::Stop && n == plan().at)
            raise(SIGSTOP);
        if (plan().mode == Mode::Full && n >= plan().at)
            full = true;
        if (plan().traceFd >= 0) {
            char line[PATH_MAX + 16];
            const int length = std::snprintf(line, sizeof line, "%s %s\n", call, name);
            real().write(plan().traceFd, line, size_t(length));
        }
    }
    return full;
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

// Whether a write of size bytes to fd at offset fails for a full disk.
bool refused(int fd, size_t size, off_t offset)
{
    if (!note("write", pathOf(fd)) || fd <= STDERR_FILENO || !grows(fd, size, offset))
        return false;
    errno = ENOSPC;
    return true;
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size)
{
    return refused(fd, size, -1) ? -1 : real().write(fd, data, size);
}

ssize_t writev(int fd, const struct iovec* parts, int count)
{
    size_t size = 0;
    for (int i = 0; i < count; ++i)
        size += parts[i].iov_len;
    return refused(fd, size, -1) ? -1 : real().writev(fd, parts, count);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset)
{
    return refused(fd, size, offset) ? -1 : real().pwrite64(fd, data, size, offset);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    return pwrite64(fd, data, size, offset);
}

int fsync(int fd)
{
    note("sync", pathOf(fd));
    return real().fsync(fd);
}

int fdatasync(int fd)
{
    note("sync", pathOf(fd));
    return real().fdatasync(fd);
}

int ftruncate64(int fd, off64_t length)
{
    note("truncate", pathOf(fd));
    return real().ftruncate64(fd, length);
}

int ftruncate(int fd, off_t length)
{
    return ftruncate64(fd, length);
}

int rename(const char* from, const char* to)
{
    note("rename", pathOf(AT_FDCWD, to));
    return real().rename(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    note("rename", pathOf(toDir, to));
    return real().renameat2(fromDir, from, toDir, to, flags);
}

int unlink(const char* path)
{
    note("unlink", pathOf(AT_FDCWD, path));
    return real().unlink(path);
}

int unlinkat(int dir, const char* path, int flags)
{
    note("unlink", pathOf(dir, path));
    return real().unlinkat(dir, path, flags);
}

} // extern "C"
