#pragma once

#include "platform/clipboardservice.h"

// The clipboard through QClipboard.
class QtClipboardService : public ClipboardService {
public:
    void setText(const QString& text) override;
};
