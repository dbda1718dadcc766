#include "typeset/textwrap.h"

#include <array>
#include <utility>

#include "bookstore/textfiles.h"
#include "typeset/trimspaces.h"

namespace {

// Applied in this order, each to the whole text.
const std::array<std::pair<QLatin1StringView, QLatin1StringView>, 10> kDigitTokens = {{
    {QLatin1StringView("1"), QLatin1StringView("pooa_Q")},
    {QLatin1StringView("2"), QLatin1StringView("pooa_W")},
    {QLatin1StringView("3"), QLatin1StringView("pooa_E")},
    {QLatin1StringView("4"), QLatin1StringView("pooa_R")},
    {QLatin1StringView("5"), QLatin1StringView("pooa_T")},
    {QLatin1StringView("6"), QLatin1StringView("pooa_Y")},
    {QLatin1StringView("7"), QLatin1StringView("pooa_U")},
    {QLatin1StringView("8"), QLatin1StringView("pooa_I")},
    {QLatin1StringView("9"), QLatin1StringView("pooa_O")},
    {QLatin1StringView("0"), QLatin1StringView("pooa_P")},
}};

const QString kIndent = QStringLiteral("    ");

bool isPrintableAscii(QChar c)
{
    return c.unicode() > 0x20 && c.unicode() < 0x7F;
}

// Chinese text needs no spaces, Latin words and numbers do: a run of spaces between two
// printable ASCII characters becomes one space, any other run goes.
QString squeezeSpaces(const QString& text)
{
    QString squeezed;
    squeezed.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char(' ')) {
            squeezed += text[i];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end] == QLatin1Char(' '))
            ++end;
        if (i > 0 && end < text.size() && isPrintableAscii(text[i - 1]) && isPrintableAscii(text[end]))
            squeezed += QLatin1Char(' ');
        i = end - 1;
    }
    return squeezed;
}

} // namespace

QString MaskDigits(QString text)
{
    for (const auto& [digit, token] : kDigitTokens)
        text.replace(digit, token);
    return text;
}

QString UnmaskDigits(QString text)
{
    for (const auto& [digit, token] : kDigitTokens)
        text.replace(token, digit);
    return text;
}

QStringList ReadLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QStringList WrapParagraph(const QString& paragraph, int width)
{
    QString rest = UnmaskDigits(paragraph);
    rest.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    rest = kIndent + squeezeSpaces(rest);

    QStringList lines;
    for (qsizetype at = 0; at < rest.size();) {
        // The line break stands in for a space between two words: no line starts with it.
        if (at > kIndent.size() && rest[at] == QLatin1Char(' ')) {
            ++at;
            continue;
        }
        QString piece = GetTXT(QStringView(rest).mid(at), width);
        // A width too narrow for the next character still takes it, alone on its line.
        if (piece.isEmpty())
            piece = rest.mid(at, rest[at].isHighSurrogate() && at + 1 < rest.size() ? 2 : 1);
        at += piece.size();
        lines.append(std::move(piece));
    }
    return lines;
}

QStringList WrapParagraphs(const QString& text, int width)
{
    QStringList lines;
    for (const QString& paragraph : ReadLines(TrimSpaces(MaskDigits(text)) + QStringLiteral("\r\n")))
        lines += WrapParagraph(paragraph, width);
    // The closing line end leaves an empty last line.
    lines.append(QString());
    return lines;
}
