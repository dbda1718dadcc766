#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QStringList>

#include "platform/clipboardservice.h"
#include "platform/filedialogservice.h"
#include "platform/messageservice.h"
#include "platform/screengrabber.h"
#include "platform/settingsstore.h"

// Answers file dialogs from a queue and records what each dialog was asked.
class FakeFileDialogs : public FileDialogService {
public:
    struct Call {
        bool save = false;
        QString title;
        QString startFolder;
        QList<FileFilter> filters;
    };

    // The next dialogs answer these names in order; an empty text is a cancel.
    // A dialog with no queued answer is cancelled.
    QStringList answers;
    QList<Call> calls;

    QString saveFileName(QWidget* owner, const QString& title, const QString& startFolder,
                         const QList<FileFilter>& filters) override;
    QString openFileName(QWidget* owner, const QString& startFolder, const QList<FileFilter>& filters) override;

private:
    QString nextAnswer();
};

// Records the texts of the message boxes instead of showing them, and answers questions
// from a queue.
class FakeMessages : public MessageService {
public:
    QStringList shown;
    // The questions asked, and the answers the next ones choose, by caption; a question with
    // no queued answer, or whose queued answer is not one of its buttons, is closed (-1).
    QStringList asked;
    QStringList answers;
    void showMessage(QWidget* owner, const QString& text) override;
    int ask(QWidget* owner, const QString& text, const QStringList& buttons) override;
};

// Settings kept in memory.
class FakeSettings : public SettingsStore {
public:
    QMap<QString, QVariant> values;
    QVariant value(const QString& application, const QString& section, const QString& key,
                   const QVariant& defaultValue) const override;
    void setValue(const QString& application, const QString& section, const QString& key,
                  const QVariant& value) override;
};

// Gives the image a test sets instead of the screen.
class FakeScreenGrabber : public ScreenGrabber {
public:
    QImage screen;
    QImage grabScreen() override { return screen; }
};

// A clipboard that only holds its text.
class FakeClipboard : public ClipboardService {
public:
    QString text;
    void setText(const QString& newText) override { text = newText; }
};

// Installs fresh fakes into Services.
void InstallFakeServices();
// The fakes currently installed.
FakeFileDialogs& fakeDialogs();
FakeMessages& fakeMessages();
FakeSettings& fakeSettings();
FakeScreenGrabber& fakeScreenGrabber();
FakeClipboard& fakeClipboard();
