/*
 * Strips U+0020 spaces from a text's ends; TrimSpaces trims the tail first, then the head.
 */
#include "typeset/trimspaces.h"

QString TrimSpaces(const QString& text)
{
    const QString kept = TrimTrailingSpaces(text);
    qsizetype first = 0;
    while (first < kept.size() && kept[first] == QLatin1Char(' '))
        ++first;
    return kept.mid(first);
}

QString TrimTrailingSpaces(const QString& text)
{
    qsizetype last = text.size();
    // An all-space text gives an empty string.
    while (last > 0 && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.left(last);
}
