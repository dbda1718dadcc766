#pragma once

#include <QtGlobal>
#include <vector>

// The first n bytes of a colour value's 32-bit pattern, lowest first: R, G, B, then the top
// byte; any byte beyond the fourth is 0.
std::vector<quint8> ColourToBytes(qint32 value, int n);
