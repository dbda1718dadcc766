#include "app/importcommand.h"

#include "bookstore/jetbook.h"
#include "bookstore/jetimport.h"

int ImportCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 3) {
        err << "folvenn: import needs BOOK.gc NEW.gc (see folvenn --help)\n";
        return 1;
    }
    const QString& oldBook = args[1];
    const QString& newBook = args[2];
    if (!IsJetBookFile(oldBook)) {
        err << "folvenn: “" << oldBook << "” is not a book file of the old Windows program\n";
        return 1;
    }
    ExtractReport report;
    if (Status s = ConvertJetBook(oldBook, newBook, report); !s) {
        err << "folvenn: " << s.message() << "\n";
        return 1;
    }
    for (const QString& message : {report.damageMessage(), report.pagesPastLastMessage()}) {
        if (!message.isEmpty())
            err << "folvenn: " << message << "\n";
    }
    out << newBook << "\n";
    return 0;
}
