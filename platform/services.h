#pragma once

#include <memory>

#include "platform/clipboardservice.h"
#include "platform/filedialogservice.h"
#include "platform/messageservice.h"
#include "platform/screengrabber.h"
#include "platform/settingsstore.h"

// The one place windows and operations get their services from.
// Production implementations are created on first use; tests install fakes.
class Services {
public:
    static FileDialogService& fileDialogs();
    static MessageService& messages();
    static SettingsStore& settings();
    static ScreenGrabber& screenGrabber();
    static ClipboardService& clipboard();

    static void install(std::unique_ptr<FileDialogService> service);
    static void install(std::unique_ptr<MessageService> service);
    static void install(std::unique_ptr<SettingsStore> service);
    static void install(std::unique_ptr<ScreenGrabber> service);
    static void install(std::unique_ptr<ClipboardService> service);
    // Drops every installed service; the next use creates the production one.
    static void reset();
};
