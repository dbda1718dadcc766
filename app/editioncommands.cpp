#include "app/editioncommands.h"

#include <QFileInfo>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "editions/pdfedition.h"
#include "editions/webassets.h"
#include "editions/webedition.h"

namespace {

int failed(QTextStream& err, const QString& message)
{
    err << "folvenn: " << message << "\n";
    return 1;
}

// Opens the book at path as every command does, with its page count.
Status openBook(const QString& path, std::unique_ptr<BookFile>& book, qint16& lastPage)
{
    Status s = BookFile::open(path, BookPassword(), book);
    if (s)
        s = book->readLastPage(lastPage);
    return s;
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
    Status s = openBook(bookPath, book, lastPage);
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

int ExportPdfCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString usage = QStringLiteral("usage: folvenn export-pdf BOOK OUT.pdf [--paper page|A4|A5] [--title T] [--rtl]");
    QStringList plain;
    PdfEditionOptions options;
    for (qsizetype n = 1; n < args.size(); ++n) {
        if (args[n] == QLatin1String("--rtl"))
            options.rightToLeft = true;
        else if (args[n] == QLatin1String("--title") && n + 1 < args.size())
            options.title = args[++n];
        else if (args[n] == QLatin1String("--paper") && n + 1 < args.size()) {
            if (!PdfPaperNamed(args[++n], options.paper))
                return failed(err, usage);
        } else
            plain << args[n];
    }
    if (plain.size() != 2)
        return failed(err, usage);
    const QString& bookPath = plain[0];
    const QString& target = plain[1];
    if (options.title.isEmpty())
        options.title = QFileInfo(bookPath).completeBaseName();

    std::unique_ptr<BookFile> book;
    qint16 lastPage = 0;
    Status s = openBook(bookPath, book, lastPage);
    ExtractReport report;
    if (s)
        s = ExportPdfEdition(*book, lastPage, target, options, report);
    if (!s)
        return failed(err, s.message());
    if (report.damaged())
        err << "folvenn: " << report.damageMessage() << "\n";
    out << QFileInfo(target).absoluteFilePath() << "\n";
    return 0;
}
