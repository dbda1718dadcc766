#include "bookstore/textfiles.h"

#include <QFile>
#include <QList>

#include "bookstore/codepage.h"
#include "platform/atomicfile.h"

QString FileContent(const QString& Filename)
{
    QFile file(Filename);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return DecodeText(bytes);
}

QString GetTXT(QStringView InTXT, int OutLen)
{
    // Whole code points, so a character outside the BMP is never cut in half; the walk
    // stops at the cut, so cutting a long text piece by piece stays linear.
    int bytes = 0;
    for (qsizetype i = 0; i < InTXT.size();) {
        const bool pair = InTXT[i].isHighSurrogate() && i + 1 < InTXT.size() && InTXT[i + 1].isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(InTXT[i], InTXT[i + 1]) : InTXT[i].unicode();
        bytes += GbkByteWidth(codePoint);
        if (bytes > OutLen)
            return InTXT.left(i).toString();
        i += pair ? 2 : 1;
    }
    return InTXT.toString();
}

Status WriteTextFile(const QString& path, const QString& text)
{
    return WriteFileAtomically(path, EncodeText(text));
}
