#include <QApplication>
#include <QScreen>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "app/commandline.h"
#include "app/windows.h"
#include "bookstore/templatebook.h"
#include "platform/artwork.h"
#include "platform/fontsubstitutions.h"
#include "platform/services.h"
#include "platform/windowowner.h"

int main(int argc, char** argv)
{
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return RunCommandLine(app.arguments().mid(1), out, err);
    }

    QApplication app(argc, argv);
    InstallFontSubstitutions();
    app.setStyleSheet(ControlStyleSheet());
    RegisterWindows();
    QWidget* start = WindowOwner::window(QStringLiteral("Form4"));
    start->move(start->screen()->availableGeometry().center() - start->rect().center());
    start->show();
    if (Status s = SeedTemplateBook(); !s)
        Services::messages().showMessage(start, s.message());
    return app.exec();
}
