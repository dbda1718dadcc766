#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "typeset/typesetsettings.h"

// What the line editor's setting boxes hold: the texts they read now, the lists they offer
// and the last good value of each setting, which a print command takes when a box holds no
// usable number. The line editor window shows it and keeps it told of every edit.
class LineEditorSettings {
public:
    // The settings a box can say nothing usable about, in the order they are checked.
    enum class Setting { LinesPerPage, FontSize, LinesAbove, LineSpacing };
    // A box whose text is no usable number: its text, and the value that is kept instead.
    struct Problem {
        Setting setting;
        QString text;
        double kept;
    };

    LineEditorSettings();

    // The lists of the boxes: 1 … 100 for most numbers, 0 … 99 lines per page, spacing
    // factors 0, 0.1, … 3.
    static QStringList wholeNumberChoices();
    static QStringList linesPerPageChoices();
    static QStringList spacingChoices();

    // The texts the boxes open with.
    static TypesetSettings boxDefaults() { return TypesetSettings(); }

    int bytesPerLine() const { return bytesPerLine_; }

    // Choices from the lists, by the entry's index; these settings change only so.
    void chooseBytesPerLine(int index);
    void chooseLeadingSpaces(int index);
    void chooseLinesPerPage(int index);
    void chooseLinesAbove(int index);

    // The boxes' texts as the user edits them; a typed font size that is a number counts at once.
    void setFontNameText(const QString& text) { fontNameText_ = text; }
    void setFontSizeText(const QString& text);
    void setLinesPerPageText(const QString& text) { linesPerPageText_ = text; }
    void setLinesAboveText(const QString& text) { linesAboveText_ = text; }
    void setLineSpacingText(const QString& text) { lineSpacingText_ = text; }

    // The settings of a print command from the boxes' texts now; each box without a usable
    // number keeps its last good value and is listed in problems.
    TypesetSettings printSettings(qint32 textColour, QList<Problem>& problems);

private:
    // The last good values; lines above starts at none until a print reads its box.
    int bytesPerLine_;
    int linesPerPage_ = boxDefaults().linesPerPage;
    int fontSize_ = boxDefaults().fontSize;
    int linesAbove_ = 0;
    int leadingSpaces_ = boxDefaults().leadingSpaces;
    double lineSpacing_ = boxDefaults().lineSpacing;

    QString fontNameText_ = boxDefaults().fontName;
    QString fontSizeText_ = QString::number(boxDefaults().fontSize);
    QString linesPerPageText_ = QString::number(boxDefaults().linesPerPage);
    QString linesAboveText_ = QString::number(boxDefaults().linesAbove);
    QString lineSpacingText_ = QString::number(boxDefaults().lineSpacing);
};
