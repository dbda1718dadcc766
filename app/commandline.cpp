#include "app/commandline.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "bookstore/bookpassword.h"
#include "bookstore/pagefiles.h"
#include "bookstore/templatebook.h"
#include "bookstore/workfolder.h"

namespace {

const char* const kUsage =
    "Usage: folvenn                      open the start window\n"
    "       folvenn new BOOK             make a new book from the template (adds .gc)\n"
    "       folvenn info BOOK [--json]   page count, edit lock, program and page sizes\n"
    "       folvenn extract BOOK DIR     write the pages as DIR/ye0.jpg, ye1.jpg, ...\n"
    "       folvenn pack BOOK DIR        store DIR/ye0.jpg ... yeN.jpg as the pages\n"
    "       folvenn --help               show this text\n";

struct BookInfo {
    qint16 lastPage = 0;
    QString editLock;
    qint64 programBytes = 0;
    qint64 movieBytes = 0;
    QList<qint64> pageBytes;
};

Status readInfo(const BookFile& book, BookInfo& info)
{
    QByteArray bytes;
    Status s = book.readLastPage(info.lastPage);
    if (s)
        s = book.readEditLock(info.editLock);
    if (s && (s = book.readProgram(bytes)))
        info.programBytes = bytes.size();
    if (s && (s = book.readMovie(bytes)))
        info.movieBytes = bytes.size();
    if (s) {
        s = book.walkPages([&](int, const QByteArray& page) {
            info.pageBytes.append(page.size());
            return Status::Ok();
        });
    }
    return s;
}

void printInfo(const BookInfo& info, bool json, QTextStream& out)
{
    if (json) {
        QJsonArray pages;
        for (qint64 size : info.pageBytes)
            pages.append(size);
        const QJsonObject object{{"pages", info.lastPage + 1},
                                 {"ys1", info.lastPage},
                                 {"editLock", info.editLock},
                                 {"programBytes", info.programBytes},
                                 {"movieBytes", info.movieBytes},
                                 {"pageBytes", pages}};
        out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return;
    }
    out << "pages: " << info.lastPage + 1 << "\n"
        << "ys1: " << info.lastPage << "\n"
        << "edit lock: " << info.editLock << "\n"
        << "reader program bytes: " << info.programBytes << "\n"
        << "movie bytes: " << info.movieBytes << "\n";
    for (int page = 0; page < info.pageBytes.size(); ++page)
        out << "page " << page << ": " << info.pageBytes[page] << " bytes\n";
}

// The highest n such that ye0.jpg … ye<n>.jpg are all in folder; -1 without ye0.jpg.
int lastConsecutivePage(const QString& folder)
{
    int page = -1;
    while (page < 32767 && QFileInfo(folder + PageFileName(page + 1)).isFile())
        ++page;
    return page;
}

int fail(QTextStream& err, const QString& message)
{
    err << "folvenn: " << message << "\n";
    return 1;
}

int newBook(const QString& name, QTextStream& out, QTextStream& err)
{
    QString bookPath;
    if (Status s = CreateBookFromTemplate(name, bookPath); !s)
        return fail(err, s.message());
    out << bookPath << "\n";
    return 0;
}

int info(const QString& path, bool json, QTextStream& out, QTextStream& err)
{
    std::unique_ptr<BookFile> book;
    BookInfo info;
    Status s = BookFile::open(path, BookPassword(), book);
    if (s)
        s = readInfo(*book, info);
    if (!s)
        return fail(err, s.message());
    printInfo(info, json, out);
    return 0;
}

int extract(const QString& path, const QString& dir, QTextStream& err)
{
    std::unique_ptr<BookFile> book;
    qint16 lastPage = 0;
    Status s = BookFile::open(path, BookPassword(), book);
    if (s)
        s = book->readLastPage(lastPage);
    if (s && !QDir().mkpath(dir))
        s = Status::Error(QStringLiteral("不能建立文件夹“%1”。").arg(dir));
    ExtractReport report;
    if (s)
        s = ExtractPages(*book, lastPage, dir + QLatin1Char('/'), {PageFileName}, report);
    if (!s)
        return fail(err, s.message());
    if (report.damaged())
        err << "folvenn: " << report.damageMessage() << "\n";
    return 0;
}

int pack(const QString& path, const QString& dir, QTextStream& out, QTextStream& err)
{
    const QString folder = dir + QLatin1Char('/');
    const int lastPage = lastConsecutivePage(folder);
    if (lastPage < 0)
        return fail(err, QStringLiteral("文件夹“%1”里没有 ye0.jpg。").arg(dir));
    std::unique_ptr<BookFile> book;
    Status s = BookFile::open(path, BookPassword(), book);
    if (s)
        s = SavePagesFromFolder(*book, qint16(lastPage), folder);
    if (!s)
        return fail(err, s.message());
    out << "stored " << lastPage + 1 << " pages\n";
    return 0;
}

} // namespace

int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = args.value(0);
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << kUsage;
        return 0;
    }
    if (command == QLatin1String("new") && args.size() == 2)
        return newBook(args[1], out, err);
    if (command == QLatin1String("info") && args.size() == 2)
        return info(args[1], false, out, err);
    if (command == QLatin1String("info") && args.size() == 3 && args[2] == QLatin1String("--json"))
        return info(args[1], true, out, err);
    if (command == QLatin1String("extract") && args.size() == 3)
        return extract(args[1], args[2], err);
    if (command == QLatin1String("pack") && args.size() == 3)
        return pack(args[1], args[2], out, err);
    return fail(err, QStringLiteral("unknown command or wrong arguments: %1 (see folvenn --help)")
                         .arg(args.join(QLatin1Char(' '))));
}
