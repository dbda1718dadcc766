/*
 * Command-line text and search over a book. Both commands load the book's text through
 * readBookText. TextCommand prints each page's lines as plain text or as one JSON array, and
 * SearchCommand prints each line matching the search words. Errors go to err, and the return value
 * is the exit code from the CommandMisuse and CommandFailure helpers or the command-result
 * constants.
 */
#include "app/textcommands.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "app/commandexit.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/pagenumbers.h"
#include "bookstore/textsearch.h"

namespace {

// Each step runs only if the previous one succeeded, so the first failing status is returned. The
// book is opened with a default-constructed BookPassword.
Status readBookText(const QString& path, BookText& text, qint16& lastPage)
{
    std::unique_ptr<BookFile> book;
    Status s = BookFile::open(path, BookPassword(), book);
    if (s)
        s = book->readLastPage(lastPage);
    if (s)
        s = BookText::read(*book, lastPage, text);
    return s;
}

// As the layer keeps it, with the direction named in full.
QJsonObject lineToJson(const PrintedLine& line)
{
    QJsonObject json = PrintedLineToJson(line);
    // take removes "dir" and returns its value, so the direction ends up under one key, not both.
    json.insert(QStringLiteral("direction"), json.take(QStringLiteral("dir")));
    return json;
}

QJsonObject pageToJson(int page, const TextLayer& layer)
{
    QJsonArray lines;
    for (const PrintedLine& line : layer)
        lines.append(lineToJson(line));
    return {{QStringLiteral("page"), page}, {QStringLiteral("name"), PageTitle(page)}, {QStringLiteral("lines"), lines}};
}

void printPage(int page, const TextLayer& layer, bool header, QTextStream& out)
{
    if (header)
        out << ShownPageTitle(page) << "\n";
    for (const PrintedLine& line : layer)
        out << line.text << "\n";
}

} // namespace

int TextCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString misuse = QStringLiteral("usage: folvenn text BOOK [--page N] [--json]");
    if (args.size() < 2 || args[1].startsWith(QLatin1String("--")))
        return CommandMisuse(err, misuse);
    bool json = false;
    std::optional<int> onePage;
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool number = false;
        if (args[i] == QLatin1String("--json"))
            json = true;
        else if (args[i] == QLatin1String("--page") && i + 1 < args.size() && (onePage = args[++i].toInt(&number), number))
            continue;
        else
            return CommandMisuse(err, misuse);
    }
    BookText text;
    qint16 lastPage = 0;
    if (Status s = readBookText(args[1], text, lastPage); !s)
        return CommandFailure(err, s.message());
    // Example: with last page 9, --page 12 fails with "the book has pages 0 to 9, not 12".
    if (onePage && (*onePage < 0 || *onePage > lastPage))
        return CommandFailure(err, QStringLiteral("the book has pages 0 to %1, not %2").arg(lastPage).arg(*onePage));

    const int first = onePage.value_or(0);
    const int last = onePage.value_or(lastPage);
    QJsonArray pages;
    bool printedOne = false;
    for (int page = first; page <= last; ++page) {
        const TextLayer layer = text.layer(page);
        // Without --page, empty pages are skipped. A requested page prints even when it has no
        // lines, with no title line before it.
        if (layer.isEmpty() && !onePage)
            continue;
        if (json) {
            pages.append(pageToJson(page, layer));
        } else {
            if (printedOne)
                out << "\n";
            printPage(page, layer, !onePage, out);
            printedOne = true;
        }
    }
    // The array is written once after the loop, so a book without any lines prints an empty JSON
    // array.
    if (json)
        out << QJsonDocument(pages).toJson(QJsonDocument::Indented);
    return CommandDone;
}

int SearchCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() < 3)
        return CommandMisuse(err, QStringLiteral("usage: folvenn search BOOK WORDS..."));
    const QStringList words = SearchWords(args.mid(2).join(QLatin1Char(' ')));
    if (words.isEmpty())
        return CommandMisuse(err, QStringLiteral("usage: folvenn search BOOK WORDS... (no words given)"));
    BookText text;
    qint16 lastPage = 0;
    if (Status s = readBookText(args[1], text, lastPage); !s)
        return CommandFailure(err, s.message());
    const QList<TextHit> hits = text.find(words);
    for (const TextHit& hit : hits)
        out << QCoreApplication::translate("Program", "%1，第 %2 行：").arg(ShownPageTitle(hit.page)).arg(hit.line + 1)
            << text.line(hit).text << "\n";
    // Pages without searchable words are counted on err against all lastPage + 1 pages, so a miss
    // can be told apart from unsearchable pages.
    if (const int without = text.pagesWithoutWords(); without > 0)
        err << "folvenn: " << without << " of " << lastPage + 1 << " pages have no words to search\n";
    return hits.isEmpty() ? CommandFailed : CommandDone;
}
