#pragma once

class BookSession;
class QObject;
class SessionEndWatcher;

// When the program is told to end from outside (SIGTERM, SIGHUP, the desktop session ending),
// the work folder of the session's book goes, unsaved pages with it, and the program ends at
// once. With no book open nothing is deleted.
SessionEndWatcher* EndProgramWhenSessionEnds(BookSession& session, QObject* parent = nullptr);
