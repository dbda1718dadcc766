#include "app/sessionending.h"

#include "bookstore/booksession.h"
#include "bookstore/workfolder.h"
#include "platform/programend.h"
#include "platform/sessionendwatcher.h"

SessionEndWatcher* EndProgramWhenSessionEnds(BookSession& session, std::function<bool()> keepsUnsavedPages,
                                             QObject* parent)
{
    return new SessionEndWatcher(
        [&session, keepsUnsavedPages = std::move(keepsUnsavedPages)] {
            // With no book open the work folder is empty, which DeleteFolder refuses.
            if (!keepsUnsavedPages())
                DeleteFolder(session.workDir());
            EndProgram();
        },
        parent);
}
