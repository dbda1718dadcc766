/*
 * Runs the "publish" subcommand: it parses the options, then runs a chain of steps where each runs
 * only while the previous ones succeeded: checking the name, holding the book, opening it,
 * checking its edit lock and publishing. The first failure's message is reported; on success the
 * published book's path is printed.
 */
#include "app/publishcommand.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <optional>

#include "app/commandexit.h"
#include "bookstore/bookfile.h"
#include "bookstore/bookhold.h"
#include "bookstore/bookpassword.h"
#include "bookstore/publishing.h"

int PublishCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString usage = QStringLiteral("usage: folvenn publish BOOK DIR --name NAME [--lock|--unlock]");
    QStringList plain;
    std::optional<QString> typedName;
    QString editLockCode;
    // Starts at 1 to skip the subcommand. A "--name" with nothing after it falls through to the
    // "--" test and is refused; of repeated options the last one wins.
    for (qsizetype n = 1; n < args.size(); ++n) {
        if (args[n] == QLatin1String("--name") && n + 1 < args.size())
            typedName = args[++n];
        else if (args[n] == QLatin1String("--lock"))
            editLockCode = kEditingForbidden;
        else if (args[n] == QLatin1String("--unlock"))
            editLockCode = kEditingAllowed;
        else if (args[n].startsWith(QLatin1String("--")))
            return CommandMisuse(err, usage);
        else
            plain << args[n];
    }
    if (plain.size() != 2 || !typedName)
        return CommandMisuse(err, usage);

    QString name;
    // The name is checked first, but a failure is only reported at the end of the chain.
    Status s = PublishedName(*typedName, name);
    const QString bookPath = QFileInfo(plain[0]).absoluteFilePath();
    const QString folder = QFileInfo(plain[1]).absoluteFilePath();
    // Held while it is copied: no other writer's save lands half-way in the copy.
    std::unique_ptr<BookHold> hold;
    std::unique_ptr<BookFile> book;
    if (s)
        s = BookHold::take(bookPath, hold);
    if (s)
        s = BookFile::open(bookPath, BookPassword(), book);
    if (s)
        s = CheckEditLock(*book);
    if (s)
        s = PublishBook(*book, bookPath, folder, name, editLockCode);
    if (!s)
        return CommandFailure(err, s.message());
    // Printed with the name PublishedName gave back, which is the one the copy was written under.
    out << QDir(folder).filePath(name + QStringLiteral(".gc")) << "\n";
    return CommandDone;
}
