/*
 * Supplies the lists of the line editor's boxes and keeps its settings. Choices by index set a
 * value at once, box texts are stored as typed, and printSettings turns those texts into a
 * TypesetSettings, falling back to the last good value for each text it cannot use.
 */
#include "typeset/lineeditorsettings.h"

#include "typeset/settingtext.h"
#include "widgets/listitems.h"

QStringList LineEditorSettings::wholeNumberChoices()
{
    return NumberItems(1, 100);
}

QStringList LineEditorSettings::linesPerPageChoices()
{
    return NumberItems(0, 99);
}

QStringList LineEditorSettings::spacingChoices()
{
    // The shortest decimal form of each step.
    QStringList list;
    // Counting whole tenths gives "0", "0.1" … "3", 31 entries, rather than repeated sums whose
    // rounding builds up.
    for (int i = 0; i <= 30; ++i)
        list << QString::number(i * 0.1);
    return list;
}

LineEditorSettings::LineEditorSettings() : bytesPerLine_(kDefaultBytesPerLine) {}

void LineEditorSettings::chooseBytesPerLine(int index)
{
    // An index outside the list gives an empty text, which toInt turns into 0.
    bytesPerLine_ = wholeNumberChoices().value(index).toInt();
}

void LineEditorSettings::chooseLeadingSpaces(int index)
{
    leadingSpaces_ = wholeNumberChoices().value(index).toInt();
}

void LineEditorSettings::chooseLinesPerPage(int index)
{
    linesPerPage_ = linesPerPageChoices().value(index).toInt();
}

void LineEditorSettings::chooseLinesAbove(int index)
{
    linesAbove_ = wholeNumberChoices().value(index).toInt();
}

void LineEditorSettings::setFontSizeText(const QString& text)
{
    fontSizeText_ = text;
    // A text that is no usable size is still stored, so printSettings reports it, but fontSize_
    // stays as it was.
    if (const std::optional<int> size = WholeNumberFrom(text, 1))
        fontSize_ = *size;
}

TypesetSettings LineEditorSettings::printSettings(qint32 textColour, QList<Problem>& problems)
{
    // problems is appended to, not cleared, in the order the settings are checked; each entry's
    // kept is the value the settings still use.
    auto readWhole = [&problems](Setting setting, const QString& text, int minimum, int& value) {
        if (const std::optional<int> number = WholeNumberFrom(text, minimum))
            value = *number;
        else
            problems.append({setting, text, double(value)});
    };
    readWhole(Setting::LinesPerPage, linesPerPageText_, 0, linesPerPage_);
    readWhole(Setting::FontSize, fontSizeText_, 1, fontSize_);
    readWhole(Setting::LinesAbove, linesAboveText_, 0, linesAbove_);
    if (const std::optional<double> factor = SpacingFrom(lineSpacingText_))
        lineSpacing_ = *factor;
    else
        problems.append({Setting::LineSpacing, lineSpacingText_, lineSpacing_});

    TypesetSettings settings;
    settings.fontName = fontNameText_;
    settings.fontSize = fontSize_;
    settings.linesPerPage = linesPerPage_;
    settings.linesAbove = linesAbove_;
    settings.leadingSpaces = leadingSpaces_;
    settings.lineSpacing = lineSpacing_;
    settings.textColour = textColour;
    return settings;
}
