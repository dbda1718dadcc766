/*
 * Shows message boxes captioned with the program's name: a plain OK box, and a question whose
 * buttons are the caller's answers, first one default.
 */
#include "platform/qtmessageservice.h"

#include <QMessageBox>
#include <QPushButton>

void QtMessageService::showMessage(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Folvenn"), text, QMessageBox::Ok, owner);
    box.exec();
}

int QtMessageService::ask(QWidget* owner, const QString& text, const QStringList& answers)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Folvenn"), text, QMessageBox::NoButton, owner);
    QList<QAbstractButton*> buttons;
    for (const QString& answer : answers)
        buttons.append(box.addButton(answer, QMessageBox::AcceptRole));
    if (!buttons.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(buttons.first()));
    // Escape closes the box without an answer.
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    // The hidden Cancel button still lets Escape close the box; it is not in buttons, so indexOf
    // gives -1 for it.
    box.button(QMessageBox::Cancel)->hide();
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}
