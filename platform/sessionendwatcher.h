#pragma once

#include <QObject>
#include <functional>

// Calls `ending` when the program is told to end from outside: SIGTERM, SIGHUP, or the
// desktop session ending. The signal only writes to a pipe; the call runs in the event loop.
class SessionEndWatcher : public QObject {
    Q_OBJECT

public:
    explicit SessionEndWatcher(std::function<void()> ending, QObject* parent = nullptr);

private:
    std::function<void()> ending_;
};
