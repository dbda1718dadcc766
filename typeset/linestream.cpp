/*
 * Splits the text into lines once on open; readLine hands them out in order, and close empties
 * everything.
 */
#include "typeset/linestream.h"

#include "typeset/textwrap.h"
#include "typeset/trimspaces.h"

void LineStream::open(const QString& text)
{
    lines_ = ReadLines(TrimTrailingSpaces(text) + QStringLiteral("\r\n"));
    next_ = 0;
}

void LineStream::close()
{
    lines_.clear();
    next_ = 0;
}

QString LineStream::readLine()
{
    return atEnd() ? QString() : lines_[next_++];
}
