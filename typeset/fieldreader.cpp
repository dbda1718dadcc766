/*
 * Splits the text into fields with one cursor, at_: readField skips blanks, reads a quoted or
 * plain field, then consumes the separator after it, so each call leaves at_ at the start of the
 * next field or at the end. The scanning helpers only look forward from a position and return
 * where they stop.
 */
#include "typeset/fieldreader.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char(',') || isLineEnd(c);
}

} // namespace

QString FieldReader::readField()
{
    at_ = skipBlanks(at_);
    QString field;
    if (!atEnd() && text_[at_] == QLatin1Char('"')) {
        // Without a closing quote, end is the text size and at_ goes to the end; otherwise
        // anything between the closing quote and the next separator is passed over.
        const qsizetype closing = text_.indexOf(QLatin1Char('"'), at_ + 1);
        const qsizetype end = closing < 0 ? text_.size() : closing;
        field = text_.mid(at_ + 1, end - at_ - 1);
        at_ = closing < 0 ? end : findSeparator(closing + 1);
    } else {
        const qsizetype start = at_;
        at_ = findSeparator(start);
        qsizetype end = at_;
        // Trailing blanks are cut by walking end back, never past start, while leading blanks were
        // already skipped: for "ab \t," the field is "ab".
        while (end > start && isBlank(text_[end - 1]))
            --end;
        field = text_.mid(start, end - start);
    }
    // Here at_ is at the end, a comma or a line end, because findSeparator stops only there.
    skipSeparator();
    return field;
}

void FieldReader::skipSeparator()
{
    if (atEnd())
        return;
    if (text_[at_] != QLatin1Char(',')) {
        skipLineEnd();
        return;
    }
    ++at_;
    // A comma followed by blanks and a line end takes that line end with it: for "a , \r\nb" the
    // next field is "b", not an empty one. Without a line end the blanks stay for readField to
    // skip.
    const qsizetype next = skipBlanks(at_);
    if (next < text_.size() && isLineEnd(text_[next])) {
        at_ = next;
        skipLineEnd();
    }
}

void FieldReader::skipLineEnd()
{
    // Called only with at_ on a CR or LF; CR LF counts as one line end, a lone CR or LF as one.
    if (text_[at_] == QLatin1Char('\r') && at_ + 1 < text_.size() && text_[at_ + 1] == QLatin1Char('\n'))
        ++at_;
    ++at_;
}

qsizetype FieldReader::skipBlanks(qsizetype from) const
{
    while (from < text_.size() && isBlank(text_[from]))
        ++from;
    return from;
}

qsizetype FieldReader::findSeparator(qsizetype from) const
{
    while (from < text_.size() && !isSeparator(text_[from]))
        ++from;
    return from;
}
