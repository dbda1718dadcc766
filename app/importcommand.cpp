/*
 * Runs the "import" subcommand: it checks the argument count, lets checkOldBook tell the file's
 * kind, converts it with ConvertJetBook and reports the report's warnings on err. The new book's
 * path goes to out once the conversion has succeeded.
 */
#include "app/importcommand.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/commandexit.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookpassword.h"
#include "bookstore/jetbook.h"
#include "bookstore/jetimport.h"

namespace {

// Only an old Windows book is converted; a missing file and one of our own books are told
// apart from any other file.
Status checkOldBook(const QString& path)
{
    // isFile is false for a missing path and for a folder alike.
    if (!QFileInfo(path).isFile())
        return Status::Error(QCoreApplication::translate("Program", "找不到书本文件“%1”。").arg(path));
    if (IsJetBookFile(path))
        return Status::Ok();
    std::unique_ptr<BookFile> ours;
    // A book of ours is recognised by opening it with the default password; the opened book is
    // discarded at once.
    if (BookFile::open(path, BookPassword(), ours))
        return Status::Error(QCoreApplication::translate("Program", "“%1”已经是新的书本文件，不用转换。").arg(path));
    return Status::Error(QCoreApplication::translate("Program", "“%1”不是旧版书本文件。").arg(path));
}

} // namespace

int ImportCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // args[0] is the subcommand itself, so three means exactly two paths.
    if (args.size() != 3)
        return CommandMisuse(err, QStringLiteral("import needs BOOK.gc NEW.gc (see folvenn --help)"));
    const QString& oldBook = args[1];
    const QString& newBook = args[2];
    if (Status s = checkOldBook(oldBook); !s)
        return CommandFailure(err, s.message());
    ExtractReport report;
    if (Status s = ConvertJetBook(oldBook, newBook, report); !s)
        return CommandFailure(err, s.message());
    // Warnings go to err but leave the exit code a success, since the book was written.
    for (const QString& message : {report.damageMessage(), report.pagesPastLastMessage()}) {
        if (!message.isEmpty())
            err << "folvenn: " << message << "\n";
    }
    out << newBook << "\n";
    return CommandDone;
}
