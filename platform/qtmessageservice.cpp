#include "platform/qtmessageservice.h"

#include <QMessageBox>

void QtMessageService::showMessage(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Folvenn"), text, QMessageBox::Ok, owner);
    box.exec();
}
