/*
 * Groups consecutive page numbers into spans; for 2,3,4,7 the inner loop stretches last to 4,
 * giving "2-4", then "7".
 */
#include "typeset/pagespans.h"

#include <QStringList>

QString PageSpans(const QList<int>& pages, const QString& separator)
{
    QStringList spans;
    for (qsizetype first = 0; first < pages.size();) {
        qsizetype last = first;
        while (last + 1 < pages.size() && pages[last + 1] == pages[last] + 1)
            ++last;
        spans << (last == first ? QString::number(pages[first])
                                : QStringLiteral("%1-%2").arg(pages[first]).arg(pages[last]));
        first = last + 1;
    }
    return spans.join(separator);
}
