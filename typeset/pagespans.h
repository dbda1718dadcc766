#pragma once

#include <QList>
#include <QString>

// Page numbers in ascending order, written short: a run of consecutive pages as
// "first-last", the parts joined by separator, as in "2-4、7".
QString PageSpans(const QList<int>& pages, const QString& separator);
