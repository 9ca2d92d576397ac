#pragma once
// The generator's sequence worked out apart from the program, so that a test
// can tell which draws the game made and in what order.
#include <cstdint>

struct HandReplay {
    uint32_t seed;
    // One draw of 0 .. n - 1, stepping the seed as the game's generator does.
    int Draw(int n)
    {
        seed = seed * 134775813u + 1u;
        return int((uint64_t(seed) * uint32_t(n)) >> 32);
    }
};
