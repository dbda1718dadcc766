/*
 * Keeps one process-wide registry of five services. Each accessor creates the Qt implementation in
 * its slot on first use when nothing is installed; install replaces a slot and reset empties them
 * all, so the next access recreates production services. The object in a slot is destroyed when it
 * is replaced, so references to it must not be kept across install or reset.
 */
#include "platform/services.h"

#include "platform/qtclipboardservice.h"
#include "platform/qtfiledialogservice.h"
#include "platform/qtmessageservice.h"
#include "platform/qtscreengrabber.h"
#include "platform/qtsettingsstore.h"

namespace {

struct Registry {
    std::unique_ptr<FileDialogService> fileDialogs;
    std::unique_ptr<MessageService> messages;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<ScreenGrabber> screenGrabber;
    std::unique_ptr<ClipboardService> clipboard;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Production comes first so it must be named, while Interface is deduced from the slot, as in
// orCreate<QtMessageService>(registry().messages).
template <typename Production, typename Interface>
Interface& orCreate(std::unique_ptr<Interface>& slot)
{
    if (!slot)
        slot = std::make_unique<Production>();
    return *slot;
}

} // namespace

FileDialogService& Services::fileDialogs() { return orCreate<QtFileDialogService>(registry().fileDialogs); }
MessageService& Services::messages() { return orCreate<QtMessageService>(registry().messages); }
SettingsStore& Services::settings() { return orCreate<QtSettingsStore>(registry().settings); }
ScreenGrabber& Services::screenGrabber() { return orCreate<QtScreenGrabber>(registry().screenGrabber); }
ClipboardService& Services::clipboard() { return orCreate<QtClipboardService>(registry().clipboard); }

void Services::install(std::unique_ptr<FileDialogService> service) { registry().fileDialogs = std::move(service); }
void Services::install(std::unique_ptr<MessageService> service) { registry().messages = std::move(service); }
void Services::install(std::unique_ptr<SettingsStore> service) { registry().settings = std::move(service); }
void Services::install(std::unique_ptr<ScreenGrabber> service) { registry().screenGrabber = std::move(service); }
void Services::install(std::unique_ptr<ClipboardService> service) { registry().clipboard = std::move(service); }

// Assigning a fresh Registry destroys every held service, installed fakes included.
void Services::reset() { registry() = Registry(); }
