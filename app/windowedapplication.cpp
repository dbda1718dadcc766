#include "app/windowedapplication.h"

#include <QApplication>
#include <QIcon>

#include "platform/artwork.h"
#include "platform/fontsubstitutions.h"
#include "platform/qttranslations.h"

void PrepareWindowedApplication(QApplication& app, const QString& desktopEntry)
{
    QGuiApplication::setDesktopFileName(desktopEntry);
    // Installed, both programs find the icon in the theme; a published reader has none to find.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.folvenn.Folvenn")));
    InstallFontSubstitutions();
    InstallUserLanguage();
    app.setStyleSheet(ControlStyleSheet());
}
