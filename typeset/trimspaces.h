#pragma once

#include <QString>

// The text without its leading and trailing U+0020 spaces; tabs and other blanks stay,
// as the classic Trim function leaves them.
QString TrimSpaces(const QString& text);
