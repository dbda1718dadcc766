#include "platform/sessionendwatcher.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

// Runs inside the signal: only async-signal-safe calls; the event loop does the rest.
void noteSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// The read end of a pipe that gets a byte for every SIGTERM and SIGHUP. Set up once per
// process; every watcher listens to the same pipe.
int signalReadEnd()
{
    static const int readEnd = [] {
        if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return -1;
        struct sigaction action = {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGHUP, &action, nullptr);
        return signalPipe[0];
    }();
    return readEnd;
}

void drainSignalPipe(int readEnd)
{
    char bytes[64];
    while (::read(readEnd, bytes, sizeof bytes) > 0) {
    }
}

} // namespace

SessionEndWatcher::SessionEndWatcher(std::function<void()> ending, QObject* parent)
    : QObject(parent), ending_(std::move(ending))
{
    if (const int readEnd = signalReadEnd(); readEnd >= 0) {
        auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, readEnd] {
            drainSignalPipe(readEnd);
            ending_();
        });
    }
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { ending_(); });
}
