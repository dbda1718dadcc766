#pragma once

#include <QString>

// The system clipboard's text.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Clears the clipboard and puts the text on it.
    virtual void setText(const QString& text) = 0;
};
