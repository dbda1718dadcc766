// Times the text panel's import of a 1 MiB GBK text file: reading it and wrapping every
// paragraph. Target: well under a second (exit code 1 above 0.5 s).
//   bench_import [MIB]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "bookstore/codepage.h"
#include "bookstore/textfiles.h"
#include "typeset/textwrap.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int mebibytes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1;

    // Chinese prose with some Latin words and numbers, in paragraphs of a few hundred bytes.
    const QString sentence = QStringLiteral("第12回 春天来了，山上的花都开了。The river ran past 3 villages。");
    QString text;
    for (int n = 0; EncodeText(text).size() < mebibytes * 1024 * 1024; ++n)
        text += sentence + (n % 5 == 4 ? QStringLiteral("\r\n") : QString());
    QTemporaryDir temp;
    const QString path = temp.path() + QStringLiteral("/story.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeText(text)) < 0)
        qFatal("cannot write the text");
    file.close();

    double best = 1e300;
    qsizetype lines = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        lines = WrapParagraphs(FileContent(path), 26).size();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    const bool met = best < 500;
    out << QStringLiteral("import %1 KiB into %2 lines: %3 ms (target < 500 ms) %4\n")
               .arg(QFileInfo(path).size() / 1024)
               .arg(lines)
               .arg(best, 0, 'f', 1)
               .arg(met ? QStringLiteral("ok") : QStringLiteral("MISSED"));
    return met ? 0 : 1;
}
