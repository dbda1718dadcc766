/*
 * Turns a book of the old Windows program into a new book at the user's request before a
 * start-window command goes on with it. For editing, the old book is opened and its edit lock
 * checked before anything is asked. ConvertedBookPath picks a free name beside the old file, and
 * on success bookPath is rewritten so the caller continues with the new book.
 */
#include "app/oldbookoffer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>

#include "bookstore/jetbook.h"
#include "bookstore/jetbookprocess.h"
#include "bookstore/jetimport.h"
#include "bookstore/publishing.h"
#include "platform/services.h"

QString ConvertedBookPath(const QString& oldBookPath)
{
    QString stem = oldBookPath;
    // Drops the suffix and its dot: "/b/Story.gc" becomes "/b/Story", giving "/b/Story 新.gc".
    stem.chop(QFileInfo(oldBookPath).suffix().size() + 1);
    QString path = stem + QStringLiteral(" 新.gc");
    // Counting starts at 2: when " 新.gc" and " 新2.gc" both exist, " 新3.gc" is returned.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral(" 新%1.gc").arg(n);
    return path;
}

std::optional<StartOutcome> OfferOldBookConversion(QString& bookPath, OldBookUse use)
{
    if (!IsJetBookFile(bookPath))
        return std::nullopt;
    if (use == OldBookUse::Editing) {
        std::unique_ptr<JetBookProcess> old;
        // A locked book is refused here, before the question, so it is never converted only to be
        // turned away.
        if (Status s = JetBookProcess::open(bookPath, old); !s)
            return StartOutcome{StartOutcome::Next::Stay, s.message()};
        if (Status unlocked = CheckEditLockCode(old->editLock()); !unlocked)
            return StartOutcome{StartOutcome::Next::Stay, unlocked.message()};
    }
    MessageService& messages = Services::messages();
    const int answer = messages.ask(nullptr, QCoreApplication::translate("Program", "这是旧版书本文件，要转换成新的书本文件吗？"),
                                    {QCoreApplication::translate("Program", "转换"), QCoreApplication::translate("Program", "取消")});
    // Any answer but the first button, "转换", ends the command without writing anything.
    if (answer != 0)
        return StartOutcome{};
    const QString converted = ConvertedBookPath(bookPath);
    ExtractReport report;
    if (Status s = ConvertJetBook(bookPath, converted, report); !s)
        return StartOutcome{StartOutcome::Next::Stay, s.message()};
    // A damaged book is still used: the damage is shown and the caller goes on with the converted
    // book.
    if (report.damaged())
        messages.showMessage(nullptr, report.damageMessage());
    // bookPath changes only after a successful conversion.
    bookPath = converted;
    return std::nullopt;
}
