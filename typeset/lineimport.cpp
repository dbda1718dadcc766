#include "typeset/lineimport.h"

#include "typeset/fieldreader.h"
#include "typeset/textwrap.h"
#include "typeset/trimspaces.h"

QString ImportLines(const QString& fileText, int BytesPerLine)
{
    // Digits are masked while the fields are read; an unmasked "pooa_Q" in the source
    // therefore comes out as "1".
    FieldReader reader(TrimSpaces(MaskDigits(fileText)) + QStringLiteral("\r\n"));
    QString result;
    while (!reader.atEnd()) {
        for (const QString& line : WrapParagraph(reader.readField(), BytesPerLine))
            result += line + QStringLiteral("\r\n");
    }
    return result;
}
