/*
 * The MessageService implementation that Services creates unless a test installs another one.
 */
#pragma once

#include "platform/messageservice.h"

// Message boxes through QMessageBox.
class QtMessageService : public MessageService {
public:
    void showMessage(QWidget* owner, const QString& text) override;
    int ask(QWidget* owner, const QString& text, const QStringList& answers) override;
};
