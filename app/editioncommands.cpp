/*
 * Parses the arguments of export-html, export-pdf and export-epub into each edition's options and
 * hands the book to the matching edition writer. An argument that is none of a command's options
 * is collected as a plain one, and there must be exactly two: the book and the target. HTML and
 * PDF go through exportEdition, which opens the book with the default password and reads its page
 * count before calling the writer. EPUB opens the book itself, because a book without an
 * identifier must be held while its first edition writes one. Damaged pages are named on err while
 * the exit code stays 0.
 */
#include "app/editioncommands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>
#include <functional>

#include "app/commandexit.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/bookhold.h"
#include "bookstore/bookmemory.h"
#include "editions/epubedition.h"
#include "editions/pdfedition.h"
#include "editions/webassets.h"
#include "editions/webedition.h"

namespace {

// The options both editions take; false when args[n] is none of them. n moves past a value.
bool takeEditionOption(const QStringList& args, qsizetype& n, QString& title, bool& rightToLeft)
{
    // --title with no value after it is no option here: it then counts as a plain argument, which
    // makes the plain count wrong and the command a misuse.
    if (args[n] == QLatin1String("--rtl"))
        rightToLeft = true;
    else if (args[n] == QLatin1String("--title") && n + 1 < args.size())
        title = args[++n];
    else
        return false;
    return true;
}

using EditionWriter = std::function<Status(const BookFile& book, qint16 lastPage, ExtractReport& report)>;

// Opens the book at bookPath as every command does, writes its edition, names the pages it
// found damaged and prints where the edition is.
int exportEdition(const QString& bookPath, const QString& written, const EditionWriter& write, QTextStream& out,
                  QTextStream& err)
{
    // Opening, reading the page count and writing happen in that order, each only after the
    // earlier step succeeded.
    std::unique_ptr<BookFile> book;
    qint16 lastPage = 0;
    Status s = BookFile::open(bookPath, BookPassword(), book);
    if (s)
        s = book->readLastPage(lastPage);
    ExtractReport report;
    if (s)
        s = write(*book, lastPage, report);
    if (!s)
        return CommandFailure(err, s.message());
    if (report.damaged())
        err << "folvenn: " << report.damageMessage() << "\n";
    // Prints the path the caller built, which is the edition's file rather than the argument as
    // typed.
    out << written << "\n";
    return CommandDone;
}

} // namespace

int ExportHtmlCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList plain;
    WebEditionOptions options;
    // Starts at 1 because args[0] is the command itself.
    for (qsizetype n = 1; n < args.size(); ++n) {
        if (!takeEditionOption(args, n, options.title, options.rightToLeft))
            plain << args[n];
    }
    if (plain.size() != 2)
        return CommandMisuse(err, QStringLiteral("usage: folvenn export-html BOOK DIR [--title T] [--rtl]"));
    const QString& target = plain[1];
    // With no --title the book's file name without its suffixes is used, e.g. "my.book.gc" gives
    // "my.book".
    if (options.title.isEmpty())
        options.title = QFileInfo(plain[0]).completeBaseName();
    return exportEdition(
        plain[0], QFileInfo(target).absoluteFilePath() + QStringLiteral("/index.html"),
        [&](const BookFile& book, qint16 lastPage, ExtractReport& report) {
            return ExportWebEdition(book, lastPage, target, false, options, WebAssetsFolder(), report);
        },
        out, err);
}

int ExportPdfCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString usage = QStringLiteral(
        "usage: folvenn export-pdf BOOK OUT.pdf [--paper page|A4|A5] [--margin MM] [--title T] [--lang L] [--rtl] "
        "[--linearize] [--force]");
    QStringList plain;
    PdfEditionOptions options;
    bool replace = false;
    for (qsizetype n = 1; n < args.size(); ++n) {
        if (takeEditionOption(args, n, options.title, options.rightToLeft))
            continue;
        // Valued options need a following argument; without one they fall through and count as
        // plain, which makes the command a misuse.
        const bool valued = n + 1 < args.size();
        if (args[n] == QLatin1String("--paper") && valued) {
            // A paper name that PdfPaperNamed does not accept is a misuse, exit code 2.
            if (!PdfPaperNamed(args[++n], options.paper))
                return CommandMisuse(err, usage);
        } else if (args[n] == QLatin1String("--margin") && valued) {
            bool number = false;
            options.marginMillimetres = args[++n].toDouble(&number);
            if (!number || *options.marginMillimetres < 0 || !std::isfinite(*options.marginMillimetres))
                return CommandMisuse(err, usage);
        } else if (args[n] == QLatin1String("--lang") && valued) {
            options.language = args[++n];
        } else if (args[n] == QLatin1String("--linearize")) {
            options.linearize = true;
        } else if (args[n] == QLatin1String("--force")) {
            replace = true;
        } else {
            plain << args[n];
        }
    }
    if (plain.size() != 2)
        return CommandMisuse(err, usage);
    const QString& target = plain[1];
    // QFileInfo::exists follows a symbolic link and is false for a dangling one, so isSymLink is
    // tested as well.
    if (!replace && (QFileInfo::exists(target) || QFileInfo(target).isSymLink()))
        return CommandFailure(err, QCoreApplication::translate("Program", "“%1”已经存在，没有写入（加 --force 可以替换它）。").arg(target));
    if (options.title.isEmpty())
        options.title = QFileInfo(plain[0]).completeBaseName();
    return exportEdition(
        plain[0], QFileInfo(target).absoluteFilePath(),
        [&](const BookFile& book, qint16 lastPage, ExtractReport& report) {
            return ExportPdfEdition(book, lastPage, target, options, report);
        },
        out, err);
}

int ExportEpubCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString usage =
        QStringLiteral("usage: folvenn export-epub BOOK OUT.epub [--title T] [--author A] [--language L] [--rtl]");
    QStringList plain;
    EpubEditionOptions options;
    // Held apart from options so that --rtl can be combined with the reading direction the book's
    // memory keeps.
    bool rightToLeft = false;
    for (qsizetype n = 1; n < args.size(); ++n) {
        if (takeEditionOption(args, n, options.title, rightToLeft))
            continue;
        const bool valued = n + 1 < args.size();
        if (args[n] == QLatin1String("--author") && valued)
            options.author = args[++n];
        else if (args[n] == QLatin1String("--language") && valued)
            options.language = args[++n];
        else
            plain << args[n];
    }
    if (plain.size() != 2)
        return CommandMisuse(err, usage);
    const QString& bookPath = plain[0];
    const QString& target = plain[1];
    if (options.title.isEmpty())
        options.title = QFileInfo(bookPath).completeBaseName();
    // Read the way the reader last read it, unless told otherwise.
    options.rightToLeft = rightToLeft || BookMemory(bookPath).rightToLeft();

    std::unique_ptr<BookFile> book;
    std::unique_ptr<BookHold> hold;
    qint16 lastPage = 0;
    QString identifier;
    Status s = BookFile::open(bookPath, BookPassword(), book);
    if (s)
        s = book->readLastPage(lastPage);
    if (s)
        s = book->readIdentifier(identifier);
    // The first edition keeps the book's new identifier in it: a write, held as every write is.
    if (s && identifier.isEmpty()) {
        s = BookHold::take(bookPath, hold);
        if (s)
            book->setHold(hold.get());
    }
    ExtractReport report;
    if (s)
        s = ExportEpubEdition(*book, lastPage, target, options, report);
    if (!s)
        return CommandFailure(err, s.message());
    if (report.damaged())
        err << "folvenn: " << report.damageMessage() << "\n";
    // Prints the absolute path of the written EPUB.
    out << QFileInfo(target).absoluteFilePath() << "\n";
    return CommandDone;
}
