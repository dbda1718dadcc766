#pragma once

class QApplication;
class QString;

// What a program that shows windows sets up before its first window: the desktop entry its
// windows belong to (their name and icon in the task bar), the program's icon, the font
// substitutions, the user's language and the controls' style.
void PrepareWindowedApplication(QApplication& app, const QString& desktopEntry);
