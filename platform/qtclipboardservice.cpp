/*
 * Puts text on the system clipboard, clearing whatever was there first.
 */
#include "platform/qtclipboardservice.h"

#include <QClipboard>
#include <QGuiApplication>

void QtClipboardService::setText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}
