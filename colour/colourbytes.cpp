/*
 * Splits a colour's 32-bit pattern into n bytes, lowest first; a negative n returns none.
 */
#include "colour/colourbytes.h"

#include <algorithm>

std::vector<quint8> ColourToBytes(qint32 value, int n)
{
    const auto bits = static_cast<quint32>(value);
    std::vector<quint8> bytes(std::max(n, 0), 0);
    for (int k = 0; k < n && k < 4; ++k)
        bytes[k] = static_cast<quint8>(bits >> (8 * k));
    return bytes;
}
