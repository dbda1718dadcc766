/*
 * Names the files of a book's page folder, and writes and reads its page-count line, "hao="
 * followed by the count.
 */
#include "reader/moviefolder.h"

namespace {
const QString kCountKey = QStringLiteral("hao=");
// As many pages as ys1 can number.
constexpr int kMostPages = 32768;
} // namespace

QString PageCountFile(const QString& folder)
{
    return folder + QStringLiteral("test.txt");
}

QString MovieFile(const QString& folder)
{
    return folder + QStringLiteral("dedarudor.swf");
}

QString PageCountText(int pages)
{
    return kCountKey + QString::number(pages);
}

int PageCountFrom(const QByteArray& bytes)
{
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QString line = QString::fromUtf8(text).trimmed();
    if (!line.startsWith(kCountKey))
        return -1;
    bool ok = false;
    const int pages = line.mid(kCountKey.size()).toInt(&ok);
    // Counts that are not numbers or lie outside 0 to 32768 give -1: "hao=12" gives 12, while
    // "hao=40000" and "hao=x" give -1.
    return ok && pages >= 0 && pages <= kMostPages ? pages : -1;
}
