#pragma once

#include <QPointer>
#include <memory>

#include "widgets/appwindows.h"

class BookSession;
class HelpWindow;
class SessionEndWatcher;

// The reader program's windows as the reader sees them: besides the reader there is only the
// help window, and no editor to open or notify.
class ReaderProgramWindows : public AppWindows {
public:
    explicit ReaderProgramWindows(BookSession& session);
    ~ReaderProgramWindows() override;

    // From the moment the reader owns the program: the end of the desktop session removes the
    // work folder and ends the program.
    void watchSessionEnd();

    void showHelp(QWidget* asking) override;

private:
    BookSession& session_;
    std::unique_ptr<SessionEndWatcher> sessionEnd_;
    QPointer<HelpWindow> help_;
};
