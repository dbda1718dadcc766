/*
 * Decides which typed keys the picker's colour fields accept: control codes pass, printable ASCII
 * only if the field's form lists it, all else becomes 0; codes from 128 up are dropped before
 * narrowing to char.
 */
#include "colour/keyfilter.h"

#include <string_view>

namespace {

// Both cases are listed, so no case folding is needed.
std::string_view AllowedCharacters(ColourField field)
{
    switch (field) {
    case ColourField::Long:
        return "0123456789";
    case ColourField::Hex:
        return "#0123456789abcdefABCDEF";
    case ColourField::Rgb:
        return "0123456789,";
    }
    return {};
}

} // namespace

char32_t FilterColourKey(ColourField field, char32_t key)
{
    if (key < 32)
        return key;
    const bool allowed = key < 128 && AllowedCharacters(field).find(char(key)) != std::string_view::npos;
    return allowed ? key : 0;
}
