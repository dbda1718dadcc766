#pragma once

#include <QString>

// What the line editor's boxes say when a print command starts. The defaults are the
// values the window opens with.
struct TypesetSettings {
    QString fontName = QStringLiteral("宋体");
    int TypesetFontSize = 10;   // points
    int LinesPerPage = 13;
    int LinesAbove = 3;         // blank lines of the font above the first text line
    int LeadingSpaces = 7;      // spaces before every line
    double lineSpacing = 0.5;   // the gap line under each text line, as a factor of the size
    qint32 textColor = 0;       // colour value
};
