#pragma once

#include "colour/colourtext.h"

// The key a colour field lets through, as a character code, 0 when it drops the key.
// Control keys (code below 32: Enter, which applies the field, Backspace, the clipboard keys)
// pass; a printable character passes only if the field's form can use it.
char32_t FilterColourKey(ColourField field, char32_t key);
