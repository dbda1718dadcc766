#pragma once

#include <cstdlib>

// A broken invariant stops a fuzzer at once, so libFuzzer keeps the input as a crash file.
inline void Check(bool holds)
{
    if (!holds)
        std::abort();
}
