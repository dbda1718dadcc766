#include "app/editioncommands.h"

#include <QFileInfo>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "editions/webassets.h"
#include "editions/webedition.h"

namespace {

int failed(QTextStream& err, const QString& message)
{
    err << "folvenn: " << message << "\n";
    return 1;
}

} // namespace

int ExportHtmlCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList plain;
    WebEditionOptions options;
    for (qsizetype n = 1; n < args.size(); ++n) {
        if (args[n] == QLatin1String("--rtl"))
            options.rightToLeft = true;
        else if (args[n] == QLatin1String("--title") && n + 1 < args.size())
            options.title = args[++n];
        else
            plain << args[n];
    }
    if (plain.size() != 2)
        return failed(err, QStringLiteral("usage: folvenn export-html BOOK DIR [--title T] [--rtl]"));
    const QString& bookPath = plain[0];
    const QString& target = plain[1];
    if (options.title.isEmpty())
        options.title = QFileInfo(bookPath).completeBaseName();

    std::unique_ptr<BookFile> book;
    qint16 lastPage = 0;
    Status s = BookFile::open(bookPath, BookPassword(), book);
    if (s)
        s = book->readLastPage(lastPage);
    ExtractReport report;
    if (s)
        s = ExportWebEdition(*book, lastPage, target, false, options, WebAssetsFolder(), report);
    if (!s)
        return failed(err, s.message());
    if (report.damaged())
        err << "folvenn: " << report.damageMessage() << "\n";
    out << QFileInfo(target).absoluteFilePath() << "/index.html\n";
    return 0;
}
