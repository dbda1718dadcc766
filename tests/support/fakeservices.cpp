/*
 * Fakes answer from queues that tests fill, taking from the front and using up an entry per call.
 * Settings live in one in-memory map. InstallFakeServices makes a fresh set of five fakes, keeps
 * raw pointers to them here, and hands ownership to Services. The fake… accessors dereference
 * those pointers, so they reach the latest set and must not run before the first install.
 */
#include "tests/support/fakeservices.h"

#include "platform/services.h"

QString FakeFileDialogs::nextAnswer()
{
    // A dialog with an empty queue gets a null string, just as a queued empty text gives an empty
    // one.
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

QString FakeFileDialogs::saveFileName(QWidget*, const QString& title, const QString& startFolder,
                                      const QList<FileFilter>& filters)
{
    calls.append({true, title, startFolder, filters});
    return nextAnswer();
}

QString FakeFileDialogs::openFileName(QWidget*, const QString& startFolder, const QList<FileFilter>& filters)
{
    // An open dialog takes no title, so its record holds a null title.
    calls.append({false, QString(), startFolder, filters});
    return nextAnswer();
}

void FakeMessages::showMessage(QWidget*, const QString& text)
{
    shown.append(text);
}

int FakeMessages::ask(QWidget*, const QString& text, const QStringList& buttons)
{
    asked.append(text);
    // The queued caption is used up even when indexOf finds no such button and the result is -1.
    return answers.isEmpty() ? -1 : int(buttons.indexOf(answers.takeFirst()));
}

namespace {
// Application "a", section "b", key "c" become the single map key "a/b/c".
QString settingName(const QString& application, const QString& section, const QString& key)
{
    return application + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

// Null until InstallFakeServices runs.
FakeFileDialogs* dialogs = nullptr;
FakeMessages* messages = nullptr;
FakeSettings* settings = nullptr;
FakeScreenGrabber* screenGrabber = nullptr;
FakeClipboard* clipboard = nullptr;
} // namespace

QVariant FakeSettings::value(const QString& application, const QString& section, const QString& key,
                             const QVariant& defaultValue) const
{
    // A name never set gives defaultValue, not a null QVariant.
    return values.value(settingName(application, section, key), defaultValue);
}

void FakeSettings::setValue(const QString& application, const QString& section, const QString& key,
                            const QVariant& value)
{
    values.insert(settingName(application, section, key), value);
}

void InstallFakeServices()
{
    auto d = std::make_unique<FakeFileDialogs>();
    auto m = std::make_unique<FakeMessages>();
    auto s = std::make_unique<FakeSettings>();
    auto g = std::make_unique<FakeScreenGrabber>();
    auto c = std::make_unique<FakeClipboard>();
    // The pointers are taken before the unique_ptrs are moved out, since a moved-from unique_ptr
    // holds null.
    dialogs = d.get();
    messages = m.get();
    settings = s.get();
    screenGrabber = g.get();
    clipboard = c.get();
    Services::install(std::move(d));
    Services::install(std::move(m));
    Services::install(std::move(s));
    Services::install(std::move(g));
    Services::install(std::move(c));
}

FakeFileDialogs& fakeDialogs() { return *dialogs; }
FakeMessages& fakeMessages() { return *messages; }
FakeSettings& fakeSettings() { return *settings; }
FakeScreenGrabber& fakeScreenGrabber() { return *screenGrabber; }
FakeClipboard& fakeClipboard() { return *clipboard; }
