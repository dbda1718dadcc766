#pragma once

#include <QtGlobal>
#include <array>

struct NamedColour {
    const char* name;
    qint32 value;
};

// The picker's named-colour list: "[not in the list]" with −1 (not a colour, so choosing it
// changes nothing), then the 140 web colour keywords in alphabetical order. Three entries
// differ from CSS on purpose: "fuchia", "cornflower", and darkseagreen as #8FBC8B. Two pairs
// share a colour (aqua and cyan, fuchia and magenta); a search by colour from the top finds
// the earlier name.
extern const std::array<NamedColour, 141> NamedColours;
