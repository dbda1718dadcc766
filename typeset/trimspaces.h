#pragma once

#include <QString>

// The text without its leading and trailing U+0020 spaces; tabs and other blanks stay.
QString TrimSpaces(const QString& text);
// The text without its trailing U+0020 spaces.
QString TrimTrailingSpaces(const QString& text);
