#pragma once

#include <functional>

class BookSession;
class QObject;
class SessionEndWatcher;

// When the program is told to end from outside (SIGTERM, SIGHUP, the desktop session ending),
// the program ends at once. The work folder of the session's book goes with it, unless
// keepsUnsavedPages says it holds changes the book lacks: those stay for the next opening to
// recover. With no book open nothing is deleted.
SessionEndWatcher* EndProgramWhenSessionEnds(BookSession& session, std::function<bool()> keepsUnsavedPages,
                                             QObject* parent = nullptr);
