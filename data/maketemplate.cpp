// Builds the template book file "mhdzs" that ships with the program:
//   maketemplate OUTPUT PROGRAM PAGES
// PAGES blank white pages (an even number), edit lock "9999", the reader program's bytes
// read from PROGRAM, and a minimal page-flip movie.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/publishing.h"
#include "bookstore/pagefiles.h"
#include "data/swfmovie.h"
#include "platform/pagesize.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const int pages = args.value(3).toInt();
    if (args.size() != 4 || pages < 2 || pages % 2 != 0) {
        err << "usage: maketemplate OUTPUT PROGRAM PAGES (PAGES even, at least 2)\n";
        return 2;
    }
    const QString output = args[1];
    QFile program(args[2]);
    if (!program.open(QIODevice::ReadOnly)) {
        err << "maketemplate: cannot read " << args[2] << "\n";
        return 1;
    }

    // Built afresh each time, always with the key books have out of the box.
    QFile::remove(output);
    std::unique_ptr<BookFile> book;
    Status s = BookFile::create(output, DefaultBookPassword(), book);
    if (s)
        s = book->writeEditLock(kEditingAllowed);
    if (s)
        s = book->writeProgram(program.readAll());
    if (s)
        s = book->writeMovie(MinimalSwfMovie(kPageWidth, kPageHeight));
    const QByteArray blank = BlankPageJpeg();
    if (s) {
        s = book->savePages(qint16(pages - 1), [&](int, QByteArray& bytes) {
            bytes = blank;
            return Status::Ok();
        });
    }
    if (!s) {
        book.reset();
        QFile::remove(output);
        err << "maketemplate: " << s.message() << "\n";
        return 1;
    }
    return 0;
}
