/*
 * Parses setting text into bounded numbers, giving no value instead of clamping when the text is
 * malformed or out of range.
 */
#include "typeset/settingtext.h"

#include <QLocale>

namespace {

constexpr int kLargestSetting = 32767;
constexpr double kLargestSpacing = 100;

} // namespace

std::optional<int> WholeNumberFrom(const QString& text, int minimum)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < minimum || number > kLargestSetting)
        return {};
    return number;
}

std::optional<double> SpacingFrom(const QString& text)
{
    bool ok = false;
    // The C locale reads the decimal point as a dot, whatever the user's locale.
    const double factor = QLocale::c().toDouble(text.trimmed(), &ok);
    // Written so that a NaN fails too.
    if (!ok || !(factor >= 0 && factor <= kLargestSpacing))
        return {};
    return factor;
}
