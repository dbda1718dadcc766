#pragma once

#include <QString>
#include <functional>

#include "platform/status.h"

class BookSession;

// Where a start-window command leads. The window shows the message, when there is one, and
// then stays, hands over to the page editor or ends the program.
struct StartOutcome {
    enum class Next { Stay, ShowEditor, ReaderShown, EndProgram };
    Next next = Next::Stay;
    QString message;
};

// Each command below opens the book in session, with its work folder, only when it leads to
// the editor; a refused book leaves the session empty and no work folder behind.
// Changes an editor that ended without saving left in the work folder are offered first:
// "恢复" edits them instead of the book's pages, "丢弃" removes them, "取消" opens nothing.
// Another book's changes can only be discarded from here.

// "打开": the chosen path is ignored unless it ends in ".gc" (case-sensitive), which a
// cancelled dialog's empty path never does. A book that cannot be opened is refused with the
// reason, one locked against editing with "该书不允许编辑!". The work folder is hidden.
StartOutcome OpenBookForEditing(BookSession& session, const QString& chosenPath);

// "新建": a copy of the template book under the typed name, ".gc" added when missing. An empty
// name (a cancel) does nothing; a taken one is refused with "有同名文件！". The template's edit
// lock is not checked. The work folder is hidden.
StartOutcome NewBookFromTemplate(BookSession& session, const QString& typedName);

// "模版": the program folder's template book itself becomes the open book. Locked against
// editing, it shows "该书不允许编辑!" and ends the program. The work folder is not hidden.
StartOutcome EditTemplateBook(BookSession& session);

// How "看书" opens the reader on a chosen book; ok means the reader shows.
using ReadBookCommand = std::function<Status(const QString& bookPath)>;

// "看书": the reader on the chosen book. A cancel or a name not ending in ".gc" does nothing.
StartOutcome ReadBookInReader(const ReadBookCommand& readBook, const QString& chosenPath);
