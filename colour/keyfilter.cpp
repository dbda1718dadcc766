#include "colour/keyfilter.h"

#include <string_view>

namespace {

// Both cases are listed, so no case folding is needed.
std::string_view AllowedCharacters(ColorField field)
{
    switch (field) {
    case ColorField::Long:
        return "0123456789";
    case ColorField::Hex:
        return "#0123456789abcdefABCDEF";
    case ColorField::Rgb:
        return "0123456789,";
    }
    return {};
}

} // namespace

char32_t FilterColorKey(ColorField field, char32_t key)
{
    if (key < 32)
        return key;
    const bool allowed = key < 128 && AllowedCharacters(field).find(char(key)) != std::string_view::npos;
    return allowed ? key : 0;
}
