#pragma once

#include <QString>
#include <optional>

// The numbers the line editor's setting boxes and the typeset command's options hold.
// Blanks around the number are allowed; anything else makes the text no number.

// A whole number from minimum to 32767, the range of the settings' 16-bit integers.
std::optional<int> WholeNumberFrom(const QString& text, int minimum);

// A line spacing factor: a decimal number from 0 to 100.
std::optional<double> SpacingFrom(const QString& text);

// The bytes per line the line editor opens with.
constexpr int kDefaultBytesPerLine = 28;
