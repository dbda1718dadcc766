/*
 * The reader program's set of windows: it shares the session by reference and makes only the help
 * window on demand. Its session-end watcher never asks to keep the work folder.
 */
#include "app/readerprogramwindows.h"

#include "app/helpwindow.h"
#include "app/sessionending.h"
#include "platform/sessionendwatcher.h"

ReaderProgramWindows::ReaderProgramWindows(BookSession& session) : session_(session) {}

ReaderProgramWindows::~ReaderProgramWindows()
{
    delete help_.data();
}

void ReaderProgramWindows::watchSessionEnd()
{
    if (!sessionEnd_)
        sessionEnd_.reset(EndProgramWhenSessionEnds(session_, [] { return false; }));
}

void ReaderProgramWindows::showHelp(QWidget* asking)
{
    if (!help_)
        help_ = new HelpWindow;
    help_->showOver(asking);
}
