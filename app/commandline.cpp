/*
 * Runs the program's subcommands and turns each one's Status into an exit code, with the reason on
 * err. info, extract and pack open the book file with the default BookPassword; pack checks its
 * folder fully before it takes the book's hold and writes. typeset parses its arguments into a
 * TypesetJob, clears a work folder left by an earlier run, opens the book for editing and checks
 * that the page rows match the page count. It then hands pages one at a time through a PageShuttle
 * to a Typesetter and commits only when a page was filled. The other subcommands get the whole
 * argument list and are handled by functions declared in the included headers.
 */
#include "app/commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <functional>

#include "app/commandexit.h"
#include "app/editioncommands.h"
#include "app/importcommand.h"
#include "app/pagefolder.h"
#include "app/publishcommand.h"
#include "app/textcommands.h"
#include "bookstore/bookhold.h"
#include "bookstore/bookpassword.h"
#include "bookstore/booksession.h"
#include "bookstore/pagefiles.h"
#include "bookstore/pageshuttle.h"
#include "platform/pagecanvases.h"
#include "bookstore/templatebook.h"
#include "bookstore/textfiles.h"
#include "bookstore/workfolder.h"
#include "bookstore/workfolderowner.h"
#include "platform/colourvalue.h"
#include "platform/pagesize.h"
#include "platform/surface.h"
#include "typeset/lineimport.h"
#include "typeset/pagespans.h"
#include "typeset/settingtext.h"
#include "typeset/typesetter.h"

namespace {

// Builds the help text; the defaults shown for the typeset options come from a default
// TypesetSettings and kDefaultBytesPerLine, so the text follows whatever values a TypesetJob
// starts from.
QString usage()
{
    const TypesetSettings d;
    // The eight arg calls fill %1 to %8 in order: font, size, colour, bytes per line, lines per
    // page, leading spaces, lines above, spacing; adding a placeholder means adding its arg at the
    // matching place.
    return QCoreApplication::translate("Program",
               "Usage: folvenn                      open the start window\n"
               "       folvenn BOOK.gc              open the book in the page editor\n"
               "       folvenn new BOOK             make a new book from the template (adds .gc)\n"
               "       folvenn info BOOK [--json]   page count, edit lock, program and page sizes\n"
               "       folvenn extract BOOK DIR     write the pages as DIR/ye0.jpg, ye1.jpg, ... and the\n"
               "                                    words printed on a page as DIR/ye<n>.json beside it\n"
               "       folvenn pack BOOK DIR        store DIR/ye0.jpg ... yeN.jpg (and their .json words)\n"
               "                                    as the pages\n"
               "       folvenn text BOOK [--page N] [--json]\n"
               "                                    the words printed on each page, in print order\n"
               "       folvenn search BOOK WORDS... the lines holding all of the words, by page and line;\n"
               "                                    exit code 0 when found, 1 when not\n"
               "       folvenn import OLD.gc NEW.gc a book file of the old Windows program converted\n"
               "                                    into a new book file NEW.gc; OLD.gc is only read\n"
               "       folvenn export-html BOOK DIR [--title T] [--rtl]\n"
               "                                    write the book's web edition into DIR (a new folder):\n"
               "                                    open DIR/index.html in a browser, no server needed\n"
               "       folvenn export-pdf BOOK OUT.pdf [--paper page|A4|A5] [--margin MM] [--title T]\n"
               "                          [--lang L] [--rtl] [--linearize] [--force]\n"
               "                                    write the book as one PDF: its pictures as stored,\n"
               "                                    each page its size at 96 dpi or fitted on A4 or A5\n"
               "                                    inside a margin (5 mm there, none on page paper);\n"
               "                                    --linearize for fast web view, --force to replace\n"
               "                                    an existing OUT.pdf\n"
               "       folvenn export-epub BOOK OUT.epub [--title T] [--author A] [--language L] [--rtl]\n"
               "                                    write the book as a fixed-layout EPUB 3: its pictures\n"
               "                                    as stored, the words printed on them as text\n"
               "       folvenn publish BOOK DIR --name NAME [--lock|--unlock]\n"
               "                                    write DIR/NAME.gc and the reader program beside it;\n"
               "                                    the copy gets the edit lock (--lock: no editing)\n"
               "       folvenn typeset BOOK TEXT --from-page N [options]\n"
               "                                    import TEXT as the line editor does, print it page\n"
               "                                    after page from page N + 1 on, save the book and\n"
               "                                    name the pages filled; pages with a line past\n"
               "                                    their right edge are named on standard error\n"
               "           --font NAME              font (%1)\n"
               "           --size PT                font size in points (%2)\n"
               "           --color VALUE            colour value R + 256G + 65536B, or #RRGGBB (%3)\n"
               "           --bytes-per-line N       line width in GBK bytes for the import (%4)\n"
               "           --lines-per-page N       lines on each page (%5)\n"
               "           --leading-spaces N       spaces before every line (%6)\n"
               "           --lines-above N          blank lines above the text (%7)\n"
               "           --spacing F              gap under each line, times the size (%8)\n"
               "       folvenn --version            show the version\n"
               "       folvenn --help               show this text\n"
               "Exit codes: 0 done, 1 failed (the reason on one line), 2 wrong arguments.\n")
        .arg(d.fontName)
        .arg(d.fontSize)
        .arg(d.textColour)
        .arg(kDefaultBytesPerLine)
        .arg(d.linesPerPage)
        .arg(d.leadingSpaces)
        .arg(d.linesAbove)
        .arg(d.lineSpacing);
}

// What info reports; lastPage is the highest page index, so a book of 5 pages has lastPage 4, and
// pageBytes has one size per stored page row, which need not be lastPage + 1 entries.
struct BookInfo {
    qint16 lastPage = 0;
    QString editLock;
    qint64 programBytes = 0;
    qint64 movieBytes = 0;
    QList<qint64> pageBytes;
};

// Reads the page count, the edit lock and the stored sizes in that order, each only while every
// earlier read succeeded; the first failure is returned and info keeps whatever was read before
// it.
Status readInfo(const BookFile& book, BookInfo& info)
{
    Status s = book.readLastPage(info.lastPage);
    if (s)
        s = book.readEditLock(info.editLock);
    BookFile::StoredSizes sizes;
    if (s && (s = book.readStoredSizes(sizes))) {
        info.programBytes = sizes.programBytes;
        info.movieBytes = sizes.movieBytes;
        info.pageBytes = sizes.pageBytes;
    }
    return s;
}

// Writes the same facts either as one indented JSON object or as labelled lines, one line per
// stored page at the end.
void printInfo(const BookInfo& info, bool json, QTextStream& out)
{
    if (json) {
        QJsonArray pages;
        for (qint64 size : info.pageBytes)
            pages.append(size);
        // "pages" is the page count, lastPage + 1, and "storedPages" the number of stored rows;
        // both are given so that a disagreement between them shows in the output.
        const QJsonObject object{{"pages", info.lastPage + 1},
                                 {"storedPages", info.pageBytes.size()},
                                 {"ys1", info.lastPage},
                                 {"editLock", info.editLock},
                                 {"programBytes", info.programBytes},
                                 {"movieBytes", info.movieBytes},
                                 {"pageBytes", pages}};
        out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return;
    }
    out << "pages: " << info.lastPage + 1 << "\n"
        << "stored pages: " << info.pageBytes.size() << "\n"
        << "ys1: " << info.lastPage << "\n"
        << "edit lock: " << info.editLock << "\n"
        << "reader program bytes: " << info.programBytes << "\n"
        << "movie bytes: " << info.movieBytes << "\n";
    // Pages are numbered from 0, matching the ye0.jpg naming of extract and pack.
    for (int page = 0; page < info.pageBytes.size(); ++page)
        out << "page " << page << ": " << info.pageBytes[page] << " bytes\n";
}

// The page files pack stores: ye0.jpg … ye<lastPage>.jpg of folder with no number missing, each
// a picture. A gap or a file that is not a picture is named, so nothing is stored by mistake.
Status pagesToPack(const QString& dir, int& lastPage)
{
    QSet<int> pages;
    // Only file names PageNumberOf recognises are counted; any other file in the folder is
    // ignored.
    for (const QString& name : QDir(dir).entryList(QDir::Files)) {
        if (const std::optional<int> page = PageNumberOf(name))
            pages.insert(*page);
    }
    // Without page 0 there is no book to store, and this test also keeps the set from being empty
    // when its maximum is taken below.
    if (!pages.contains(0))
        return Status::Error(QCoreApplication::translate("Program", "文件夹“%1”里没有 ye0.jpg。").arg(dir));
    lastPage = *std::max_element(pages.begin(), pages.end());
    // pack later casts lastPage to qint16, whose largest value is 32767, so at most 32768 pages (0
    // to 32767) can be stored.
    if (lastPage > 32767)
        return Status::Error(QCoreApplication::translate("Program", "文件夹“%1”里的页面超过了 32768 页。").arg(dir));
    QStringList missing, notPictures;
    // Every number from 0 to lastPage is checked: an absent one is a gap, and a present one is
    // probed with QImageReader::canRead, which looks at the file's content rather than its suffix.
    for (int page = 0; page <= lastPage; ++page) {
        const QString name = PageFileName(page);
        if (!pages.contains(page))
            missing << name;
        else if (!QImageReader(dir + QLatin1Char('/') + name).canRead())
            notPictures << name;
    }
    // Names at most 10 files and adds an ellipsis when there are more, e.g. 12 gaps show the first
    // 10 and then the ellipsis.
    auto listed = [](const QStringList& names) {
        constexpr int kShown = 10;
        return names.mid(0, kShown).join(QCoreApplication::translate("Program", "、")) + (names.size() > kShown ? QCoreApplication::translate("Program", "……") : QString());
    };
    // Gaps are reported before files that are not pictures, so a folder with both reports only its
    // gaps.
    if (!missing.isEmpty())
        return Status::Error(QCoreApplication::translate("Program", "文件夹“%1”里缺少 %2，书本没有改动。").arg(dir, listed(missing)));
    if (!notPictures.isEmpty())
        return Status::Error(QCoreApplication::translate("Program", "文件夹“%1”里的 %2 不是图片，书本没有改动。").arg(dir, listed(notPictures)));
    return Status::Ok();
}

// A book whose page table and page count disagree: the editor shows the page count, blank
// pages for missing rows, and drops rows past it when saving.
QString pageCountMismatch(qsizetype storedPages, int lastPage)
{
    // E.g. 7 stored rows and lastPage 4 give "the book holds 7 stored pages but its page count
    // (ys1) says 5".
    return QStringLiteral("the book holds %1 stored pages but its page count (ys1) says %2")
        .arg(storedPages)
        .arg(lastPage + 1);
}

// Prints the path CreateBookFromTemplate returns in bookPath, so the caller learns the name
// actually created.
int newBook(const QString& name, QTextStream& out, QTextStream& err)
{
    QString bookPath;
    if (Status s = CreateBookFromTemplate(name, bookPath); !s)
        return CommandFailure(err, s.message());
    out << bookPath << "\n";
    return CommandDone;
}

// Exit code 1 when the book cannot be opened or read; otherwise the facts are printed first.
int info(const QString& path, bool json, QTextStream& out, QTextStream& err)
{
    std::unique_ptr<BookFile> book;
    BookInfo info;
    Status s = BookFile::open(path, BookPassword(), book);
    if (s)
        s = readInfo(*book, info);
    if (!s)
        return CommandFailure(err, s.message());
    printInfo(info, json, out);
    // A mismatch between rows and page count is only a warning on err after the output: the exit
    // code stays 0.
    if (info.pageBytes.size() != info.lastPage + 1)
        err << "folvenn: " << pageCountMismatch(info.pageBytes.size(), info.lastPage) << "\n";
    return CommandDone;
}

// Writes the pages into dir through ExtractIntoFolder, up to the page count read from the book.
int extract(const QString& path, const QString& dir, QTextStream& err)
{
    std::unique_ptr<BookFile> book;
    qint16 lastPage = 0;
    Status s = BookFile::open(path, BookPassword(), book);
    if (s)
        s = book->readLastPage(lastPage);
    ExtractReport report;
    if (s)
        s = ExtractIntoFolder(*book, lastPage, dir, report);
    if (!s)
        return CommandFailure(err, s.message());
    // Damaged pages and rows past the page count are reported on err but still end with exit code
    // 0.
    if (report.damaged())
        err << "folvenn: " << report.damageMessage() << "\n";
    if (report.pagesPastLast > 0) {
        // The row total given is storedPages + pagesPastLast, e.g. 5 and 2 with lastPage 4 give
        // "holds 7 stored pages but its page count (ys1) says 5; the 2 pages past it were not
        // extracted".
        err << "folvenn: " << pageCountMismatch(report.storedPages + report.pagesPastLast, lastPage)
            << "; the " << report.pagesPastLast << " pages past it were not extracted\n";
    }
    return CommandDone;
}

// The folder is checked fully before the book is touched, so a folder with a gap or a non-picture
// leaves the book unopened and unchanged.
int pack(const QString& path, const QString& dir, QTextStream& out, QTextStream& err)
{
    int lastPage = 0;
    if (Status s = pagesToPack(dir, lastPage); !s)
        return CommandFailure(err, s.message());
    std::unique_ptr<BookHold> hold;
    std::unique_ptr<BookFile> book;
    // The hold is taken before the book is opened; hold is declared before book, so book is
    // destroyed first and the hold outlives the book that points to it.
    Status s = BookHold::take(path, hold);
    if (s)
        s = BookFile::open(path, BookPassword(), book);
    if (s) {
        book->setHold(hold.get());
        // pagesToPack has kept lastPage at or below 32767, so the qint16 cast keeps its value; the
        // trailing slash is there because the folder is passed as a prefix.
        s = SavePagesFromFolder(*book, qint16(lastPage), dir + QLatin1Char('/'));
    }
    if (!s)
        return CommandFailure(err, s.message());
    out << "stored " << lastPage + 1 << " pages\n";
    return CommandDone;
}


// What `folvenn typeset` was asked to do; unset options keep the line editor's values.
struct TypesetJob {
    // The book and text paths exactly as given; typesetBook makes the book path absolute itself.
    QString book;
    QString text;
    // Starts at 0 but parseTypeset refuses a job in which --from-page was never given.
    int fromPage = 0;
    // Kept apart from settings because it is used only by ImportLines, which wraps the text before
    // the typesetter sees it.
    int bytesPerLine = kDefaultBytesPerLine;
    TypesetSettings settings;
};

// A colour value in decimal, or #RRGGBB, which is R + 256 G + 65536 B.
std::optional<qint32> colorValueFrom(const QString& text)
{
    // Only the 7-character form is accepted, so other forms QColor::fromString understands, such
    // as #RGB, are refused; e.g. #010203 is 1 + 256·2 + 65536·3 = 197121.
    if (text.startsWith(QLatin1Char('#'))) {
        const QColor rgb = QColor::fromString(text);
        if (text.size() != 7 || !rgb.isValid())
            return {};
        return QColorToColourValue(rgb);
    }
    bool ok = false;
    // Any other text must be a whole number as QString::toInt reads it; anything else gives no
    // value.
    const qint32 value = text.toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

Status parseTypeset(const QStringList& args, TypesetJob& job)
{
    // args[0] is "typeset"; BOOK and TEXT must both be present and neither may begin with "--",
    // which would mean an option was put in their place.
    if (args.size() < 3 || args[1].startsWith(QLatin1String("--")) || args[2].startsWith(QLatin1String("--")))
        return Status::Error(QStringLiteral("typeset needs BOOK TEXT --from-page N (see folvenn --help)"));
    job.book = args[1];
    job.text = args[2];
    bool fromPageGiven = false;
    // Options come as option-value pairs, so i moves by 2; an option in last place has no value
    // and stops the parse.
    for (qsizetype i = 3; i < args.size(); i += 2) {
        const QString& option = args[i];
        if (i + 1 >= args.size())
            return Status::Error(QStringLiteral("%1 needs a value").arg(option));
        const QString& value = args[i + 1];
        // WholeNumberFrom applies the given minimum; target changes only when the value is
        // accepted.
        auto whole = [&](int minimum, int& target) {
            const std::optional<int> number = WholeNumberFrom(value, minimum);
            if (number)
                target = *number;
            return number.has_value();
        };
        bool ok = true;
        // A repeated option takes its last value, since each pair simply overwrites the field.
        if (option == QLatin1String("--from-page")) {
            ok = whole(0, job.fromPage);
            fromPageGiven = true;
        } else if (option == QLatin1String("--font")) {
            // A blank font name is refused, but a usable one is stored as given, spaces included.
            ok = !value.trimmed().isEmpty();
            job.settings.fontName = value;
        } else if (option == QLatin1String("--size")) {
            ok = whole(1, job.settings.fontSize);
        } else if (option == QLatin1String("--color")) {
            const std::optional<qint32> color = colorValueFrom(value);
            ok = color.has_value();
            // The value_or fallback only fills the field when the value was refused, and then the
            // parse returns an error at once.
            job.settings.textColour = color.value_or(0);
        } else if (option == QLatin1String("--bytes-per-line")) {
            ok = whole(1, job.bytesPerLine);
        } else if (option == QLatin1String("--lines-per-page")) {
            ok = whole(0, job.settings.linesPerPage);
        } else if (option == QLatin1String("--leading-spaces")) {
            ok = whole(0, job.settings.leadingSpaces);
        } else if (option == QLatin1String("--lines-above")) {
            ok = whole(0, job.settings.linesAbove);
        } else if (option == QLatin1String("--spacing")) {
            const std::optional<double> factor = SpacingFrom(value);
            ok = factor.has_value();
            job.settings.lineSpacing = factor.value_or(0);
        } else {
            return Status::Error(QStringLiteral("unknown option %1 (see folvenn --help)").arg(option));
        }
        // The first unusable value ends the parse; a parse error reaches the user as a misuse,
        // exit code 2.
        if (!ok)
            return Status::Error(QCoreApplication::translate("Program", "%1: “%2” is not a usable value").arg(option, value));
    }
    // Checked after the loop, so the options may come in any order.
    if (!fromPageGiven)
        return Status::Error(QStringLiteral("typeset needs --from-page N"));
    return Status::Ok();
}

// The pages a run printed, and those of them with a line past the page's right edge.
struct PrintedPages {
    QList<int> filled;
    QList<int> runOver;
};

// "filled pages 2-4": automatic printing fills consecutive pages.
QString filledPages(const QList<int>& pages)
{
    // Only the first and last page are named, e.g. {2, 3, 4} gives "filled pages 2-4" and {7}
    // gives "filled page 7".
    if (pages.isEmpty())
        return QStringLiteral("filled no pages");
    if (pages.size() == 1)
        return QStringLiteral("filled page %1").arg(pages.first());
    return QStringLiteral("filled pages %1-%2").arg(pages.first()).arg(pages.last());
}

// The pages are printed all the same; the warning says where the text does not fit.
QString runOverWarning(const QList<int>& pages)
{
    // The word "page" or "pages" follows the count, and PageSpans writes the numbers themselves,
    // joined by ", ".
    return QStringLiteral("a line runs past the right edge of %1 %2; a smaller --size or --bytes-per-line "
                          "makes the text fit")
        .arg(pages.size() == 1 ? QStringLiteral("page") : QStringLiteral("pages"),
             PageSpans(pages, QStringLiteral(", ")));
}

// Prints the job's text onto the book's pages, as "自动印刷" does from page fromPage. The
// pages are carried by carrier, in page order (a failure stops the run there); printed is
// called once a page is handed back; runOver names the pages with a line too long.
Status printPages(BookSession& book, const TypesetJob& job, const Typesetter::PageCarrier& carrier,
                  const std::function<void(int page)>& printed, QList<int>& runOver)
{
    // Reads the text file and wraps it as the line editor's import does, at job.bytesPerLine GBK
    // bytes per line.
    const QString lines = ImportLines(FileContent(job.text), job.bytesPerLine);
    // A text of nothing but blanks has nothing to print: no page is taken out or written again.
    if (lines.trimmed().isEmpty())
        return Status::Ok();
    PageCanvases canvases;
    // The typesetter draws on the page and fitting canvases that canvases owns, so canvases must
    // outlive it, as both locals here do.
    Typesetter typesetter(book, canvases.page(), canvases.fitting(), printed);
    // autoPrint begins at the book's current page, so it is set to fromPage first.
    book.setCurrentPage(job.fromPage);
    const Status s = typesetter.autoPrint(lines, job.settings, {}, carrier);
    // Read whatever autoPrint returned, so pages printed before a failure are still named.
    runOver = typesetter.pagesRunOver();
    return s;
}

// A sound book: each page is taken out of the book just before it is printed and goes back
// as soon as it is printed, so a long book costs only the pages the text reaches, and the
// book's encryption runs beside the printing. The pages go between the book and the printing
// in memory: no one else sees the work folder of a run.
Status typesetPages(BookSession& book, const TypesetJob& job, const BookFile::PageRows& rows,
                    PrintedPages& printed)
{
    // The shuttle works from the page rows typesetBook already read and checked against the page
    // count.
    PageShuttle shuttle(*book.file(), rows);
    // take and put are used only after begin succeeded; a failed begin skips printing and is
    // returned.
    Status s = shuttle.begin();
    if (s) {
        const Typesetter::PageCarrier carrier{
            [&](int page, QByteArray& picture, QByteArray& words) { return shuttle.take(page, picture, words); },
            [&](int page, const QByteArray& picture, const QByteArray& words) {
                shuttle.put(page, picture, words);
                return Status::Ok();
            }};
        // Each page handed back is appended, so printed.filled lists the pages in the order they
        // were printed.
        s = printPages(book, job, carrier, [&](int page) { printed.filled.append(page); }, printed.runOver);
    }
    // Without a commit the shuttle stores nothing: a run that filled no page changes nothing.
    if (!s || printed.filled.isEmpty())
        return s;
    // Only the commit stores the printed pages in the book; its Status becomes the run's.
    return shuttle.commit();
}

// A work folder left by a typesetting run that died holds nothing unsaved (its printed pages
// are in the book's journal, which the next open rolls back), nor does one a reader left, and
// one without pages holds nothing at all (a session died before it took any out): they are
// removed. Any other folder is in use, or was left by an editor and may hold the user's
// unsaved pages: it stays.
Status clearStaleWorkFolder(const QString& workDir)
{
    // No folder means nothing to clear.
    if (!QFileInfo::exists(workDir))
        return Status::Ok();
    const std::optional<WorkFolderOwner> owner = ReadWorkFolderOwner(workDir);
    // A folder whose recorded owner still runs belongs to an open book, and this book is refused;
    // without a recorded name the message speaks of a book of this folder.
    if (owner && owner->isRunning()) {
        const QString held = owner->bookName.isEmpty() ? QStringLiteral("a book of this folder")
                                                       : QCoreApplication::translate("Program", "“%1”").arg(owner->bookName);
        return Status::Error(QStringLiteral("%1 is open in Folvenn, and the books of one folder are opened one at a "
                                            "time; nothing was changed")
                                 .arg(held));
    }
    const bool holdsPages = WorkFolderHoldsPages(workDir);
    // A folder with pages and no owner record is treated like an editor's, since nothing shows
    // that its pages were saved.
    if (holdsPages && (!owner || owner->mayHoldUnsavedPages())) {
        return Status::Error(QCoreApplication::translate("Program", "the work folder “%1” was left by a Folvenn editor that ended without "
                                            "saving and may hold unsaved pages: open the book in Folvenn to keep "
                                            "or discard them; nothing was changed")
                                 .arg(workDir));
    }
    // Every remaining case is a folder a dead run or a reader left, or one without pages; it must
    // be removed before the book is opened for editing again.
    if (!DeleteFolder(workDir))
        return Status::Error(QCoreApplication::translate("Program", "cannot remove the work folder “%1” left by an earlier run").arg(workDir));
    return Status::Ok();
}

// Opens the book as "打开" does (a locked book is refused), prints into its work folder and
// saves it. The work folder lives only while the command runs.
Status typesetBook(BookSession& book, const TypesetJob& job, PrintedPages& printed)
{
    // The absolute path is set first because workDir() is taken from the book path set here.
    const QString bookPath = QFileInfo(job.book).absoluteFilePath();
    book.setBookPath(bookPath);
    // The stale folder is checked before the .gc check, so a running owner is reported even for a
    // path that is no book file.
    if (Status free = clearStaleWorkFolder(book.workDir()); !free)
        return free;
    if (!bookPath.endsWith(QStringLiteral(".gc")))
        return Status::Error(QCoreApplication::translate("Program", "“%1” is not a book file (.gc)").arg(job.book));
    // The work folder lives only while the command runs: no file manager needs to hide it.
    if (Status opened = book.openForEditing(bookPath, BookSession::LockCheck::Check,
                                            BookSession::WorkFolder::Shown,
                                            WorkFolderOwner::Use::Typesetting);
        !opened)
        return opened;
    qint16 lastPage = 0;
    Status s = book.file()->readLastPage(lastPage);
    // Set whatever the read gave, so lastPage() is defined for the checks that follow.
    book.setLastPage(lastPage);
    // E.g. a book with lastPage 4 refuses --from-page 5 and accepts 0 to 4.
    if (s && job.fromPage > book.lastPage()) {
        s = Status::Error(QStringLiteral("--from-page %1 is past the last page, %2")
                              .arg(job.fromPage)
                              .arg(book.lastPage()));
    }
    BookFile::PageRows rows;
    if (s)
        s = book.file()->readPageRows(rows);
    // Rewriting such a book would drop stored pages or invent blank ones: the editor, which
    // can show the user what a save would do, is the place to repair it.
    if (s && rows.size() != book.lastPage() + 1) {
        s = Status::Error(pageCountMismatch(rows.size(), book.lastPage()) +
                          QStringLiteral("; typesetting would change the number of pages, so nothing was changed"));
    }
    if (s)
        s = typesetPages(book, job, rows, printed);
    // Runs after every outcome once the book was opened, so no work folder remains after the
    // command.
    DeleteFolder(book.workDir());
    return s;
}

// Parse errors end with exit code 2; a missing text file and any book failure end with exit code
// 1.
int typeset(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TypesetJob job;
    if (Status parsed = parseTypeset(args, job); !parsed)
        return CommandMisuse(err, parsed.message());
    // Checked before the book is opened, so a wrong text path leaves the work folder and the book
    // untouched.
    if (!QFileInfo(job.text).isFile())
        return CommandFailure(err, QCoreApplication::translate("Program", "no text file “%1”").arg(job.text));
    PrintedPages printed;
    BookSession book;
    if (Status s = typesetBook(book, job, printed); !s)
        return CommandFailure(err, s.message());
    // The filled pages go to out; a run-over warning goes to err and still ends with exit code 0.
    out << filledPages(printed.filled) << "\n";
    if (!printed.runOver.isEmpty())
        err << "folvenn: " << runOverWarning(printed.runOver) << "\n";
    return CommandDone;
}

} // namespace

// Exactly one argument, not beginning with '-', so a subcommand with its arguments or an option is
// never taken for a book.
QString BookToOpen(const QStringList& args)
{
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-')))
        return QString();
    // A file manager may hand over any file: the start window then says it is no book.
    const QFileInfo given(args[0]);
    // A name ending in ".gc" in any case is taken even when no such file exists; any other name
    // only when it is an existing file.
    if (!args[0].endsWith(QStringLiteral(".gc"), Qt::CaseInsensitive) && !given.isFile())
        return QString();
    return given.absoluteFilePath();
}

bool CommandDrawsText(const QString& command)
{
    // typeset is the only subcommand here that draws text, so it is the only one that asks for a
    // QGuiApplication.
    return command == QLatin1String("typeset");
}

int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // value(0) gives an empty string for an empty list, which matches no command and ends as a
    // misuse.
    const QString command = args.value(0);
    // --help ignores any further arguments, while --version must stand alone.
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << usage();
        return CommandDone;
    }
    if (command == QLatin1String("--version") && args.size() == 1) {
        out << "folvenn " << FOLVENN_VERSION << "\n";
        return CommandDone;
    }
    if (command == QLatin1String("new") && args.size() == 2)
        return newBook(args[1], out, err);
    if (command == QLatin1String("info") && args.size() == 2)
        return info(args[1], false, out, err);
    // --json is accepted only as the third argument, after the book.
    if (command == QLatin1String("info") && args.size() == 3 && args[2] == QLatin1String("--json"))
        return info(args[1], true, out, err);
    if (command == QLatin1String("extract") && args.size() == 3)
        return extract(args[1], args[2], err);
    if (command == QLatin1String("pack") && args.size() == 3)
        return pack(args[1], args[2], out, err);
    // From here on each command receives the whole list, its name included, and checks its own
    // arguments.
    if (command == QLatin1String("typeset"))
        return typeset(args, out, err);
    if (command == QLatin1String("import"))
        return ImportCommand(args, out, err);
    if (command == QLatin1String("export-html"))
        return ExportHtmlCommand(args, out, err);
    if (command == QLatin1String("export-pdf"))
        return ExportPdfCommand(args, out, err);
    if (command == QLatin1String("export-epub"))
        return ExportEpubCommand(args, out, err);
    if (command == QLatin1String("publish"))
        return PublishCommand(args, out, err);
    if (command == QLatin1String("text"))
        return TextCommand(args, out, err);
    if (command == QLatin1String("search"))
        return SearchCommand(args, out, err);
    return CommandMisuse(err, QStringLiteral("unknown command or wrong arguments: %1 (see folvenn --help)")
                         .arg(args.join(QLatin1Char(' '))));
}
