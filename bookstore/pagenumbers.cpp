/*
 * Turns page indices into names and titles, with page 0 as the cover, in fixed Chinese or in the
 * program's language, and parses typed names back into indices.
 */
#include "bookstore/pagenumbers.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

const QString& coverName()
{
    static const QString name = QStringLiteral("封面");
    return name;
}

} // namespace

QString PageName(int page)
{
    return page == 0 ? coverName() : QString::number(page);
}

QString PageTitle(int page)
{
    return page == 0 ? coverName() : QStringLiteral("第 %1 页").arg(page);
}

QString ShownPageName(int page)
{
    return page == 0 ? QCoreApplication::translate("PageNumbers", "封面") : QString::number(page);
}

QString ShownPageTitle(int page)
{
    return page == 0 ? ShownPageName(0) : QCoreApplication::translate("PageNumbers", "第 %1 页").arg(page);
}

int NumberedPageCount(int pageCount)
{
    // With zero pages this gives 0, not -1.
    return std::max(pageCount - 1, 0);
}

int PageNamed(const QString& typed)
{
    const QString text = typed.trimmed();
    // The fixed cover name must match exactly; the translated name is compared ignoring case.
    if (text == coverName() || text.compare(ShownPageName(0), Qt::CaseInsensitive) == 0)
        return 0;
    bool number = false;
    const int page = text.toInt(&number);
    // toInt accepts "+3", so the sign is refused here. " 12 " gives 12, while "-1", "+3" and "abc"
    // all give -1.
    return number && page >= 0 && !text.startsWith(QLatin1Char('+')) ? page : -1;
}
