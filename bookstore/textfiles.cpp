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

QString GetTXT(const QString& InTXT, int OutLen)
{
    // Whole code points, so a character outside the BMP is never cut in half.
    int bytes = 0;
    qsizetype units = 0;
    for (const char32_t codePoint : InTXT.toUcs4()) {
        bytes += GbkByteWidth(codePoint);
        if (bytes > OutLen)
            break;
        units += QChar::requiresSurrogates(codePoint) ? 2 : 1;
    }
    return InTXT.left(units);
}

Status WriteTextFile(const QString& path, const QString& text)
{
    return WriteFileAtomically(path, EncodeText(text));
}
