#include "app/importcommand.h"

#include "app/commandexit.h"
#include "bookstore/jetbook.h"
#include "bookstore/jetimport.h"

int ImportCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 3)
        return CommandMisuse(err, QStringLiteral("import needs BOOK.gc NEW.gc (see folvenn --help)"));
    const QString& oldBook = args[1];
    const QString& newBook = args[2];
    if (!IsJetBookFile(oldBook))
        return CommandFailure(err, QStringLiteral("“%1” is not a book file of the old Windows program").arg(oldBook));
    ExtractReport report;
    if (Status s = ConvertJetBook(oldBook, newBook, report); !s)
        return CommandFailure(err, s.message());
    for (const QString& message : {report.damageMessage(), report.pagesPastLastMessage()}) {
        if (!message.isEmpty())
            err << "folvenn: " << message << "\n";
    }
    out << newBook << "\n";
    return CommandDone;
}
