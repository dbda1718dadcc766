/*
 * Writes the text through WriteTextFile after TrimSpaces with one CR LF added, and returns the
 * write's status.
 */
#include "typeset/editfile.h"

#include "bookstore/textfiles.h"
#include "typeset/trimspaces.h"

Status WriteEditFile(const QString& path, const QString& text)
{
    return WriteTextFile(path, TrimSpaces(text) + QStringLiteral("\r\n"));
}
