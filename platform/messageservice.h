#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Message boxes: one OK button and a fixed text, or a question with buttons of its own.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void showMessage(QWidget* owner, const QString& text) = 0;
    // Asks text with one button for each answer, the first the default; returns the index of
    // the answer chosen, or -1 when the box was closed without one (Escape).
    virtual int ask(QWidget* owner, const QString& text, const QStringList& answers) = 0;
};
