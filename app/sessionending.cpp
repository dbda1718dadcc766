#include "app/sessionending.h"

#include "bookstore/booksession.h"
#include "bookstore/workfolder.h"
#include "platform/programend.h"
#include "platform/sessionendwatcher.h"

SessionEndWatcher* EndProgramWhenSessionEnds(BookSession& session, QObject* parent)
{
    return new SessionEndWatcher(
        [&session] {
            // With no book open the work folder is empty, which DeleteFolder refuses.
            DeleteFolder(session.workDir());
            EndProgram();
        },
        parent);
}
