#pragma once

#include <QString>

// What the line editor's boxes say when a print command starts. The defaults are the
// values the window opens with.
struct TypesetSettings {
    QString fontName = QStringLiteral("宋体");
    int fontSize = 10;        // points
    int linesPerPage = 13;
    int linesAbove = 3;       // blank lines of the font above the first text line
    int leadingSpaces = 7;    // spaces before every line
    double lineSpacing = 0.5; // the gap line under each text line, as a factor of the size
    qint32 textColour = 0;    // colour value
};
