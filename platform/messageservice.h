#pragma once

#include <QString>

class QWidget;

// Message boxes with one OK button and a fixed text.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void showMessage(QWidget* owner, const QString& text) = 0;
};
