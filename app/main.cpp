#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/commandline.h"
#include "app/programwindows.h"
#include "app/startwindow.h"
#include "app/windowedapplication.h"
#include "bookstore/templatebook.h"
#include "platform/fontsubstitutions.h"
#include "platform/qttranslations.h"
#include "platform/services.h"

int main(int argc, char** argv)
{
    const QString bookToOpen = argc == 2 ? BookToOpen({QString::fromLocal8Bit(argv[1])}) : QString();
    if (argc > 1 && bookToOpen.isEmpty()) {
        // Subcommands need no display; the one that prints text gets its fonts off screen.
        std::unique_ptr<QCoreApplication> app;
        std::thread fonts;
        if (CommandDrawsText(QString::fromLocal8Bit(argv[1]))) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
            InstallFontSubstitutions();
            // The fonts are read on first use, which the first page would wait for: they are
            // read beside the command's start (opening the book, deriving its key) instead.
            fonts = std::thread([] { QFontDatabase::families(); });
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        InstallUserLanguage();
        QTextStream out(stdout);
        QTextStream err(stderr);
        const int code = RunCommandLine(app->arguments().mid(1), out, err);
        if (fonts.joinable())
            fonts.join();
        return code;
    }

    QApplication app(argc, argv);
    PrepareWindowedApplication(app, QStringLiteral("org.folvenn.Folvenn"));
    ProgramWindows windows;
    StartWindow& start = windows.startWindow();
    start.move(start.screen()->availableGeometry().center() - start.rect().center());
    start.show();
    if (Status s = SeedTemplateBook(); !s)
        Services::messages().showMessage(&start, s.message());
    // Started from a terminal, a refused book is told there too.
    if (!bookToOpen.isEmpty()) {
        if (const QString shown = start.openGivenBook(bookToOpen); !shown.isEmpty())
            QTextStream(stderr) << "folvenn: " << shown << "\n";
    }
    return app.exec();
}
