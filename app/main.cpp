#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "app/commandline.h"
#include "bookstore/form4.h"
#include "bookstore/templatebook.h"
#include "platform/services.h"

int main(int argc, char** argv)
{
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return RunCommandLine(app.arguments().mid(1), out, err);
    }

    QApplication app(argc, argv);
    Form4 start;
    start.show();
    if (Status s = SeedTemplateBook(); !s)
        Services::messages().showMessage(&start, s.message());
    return app.exec();
}
