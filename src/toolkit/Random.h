#pragma once
// The program's one pseudo-random generator: a 32-bit linear congruential
// sequence, reseeded from a clock that tests can replace.
#include <cstdint>
#include <functional>

// The generator's state; every draw advances it.
extern uint32_t RandSeed;

// A clock reading in milliseconds (the time of day since midnight by default).
using TRandomClock = std::function<uint32_t()>;

// Replaces the clock that Randomize reads; an empty function restores the
// time of day. Tests use this to make any sequence of draws reproducible.
void SetRandomClock(TRandomClock clock);

// RandSeed := the clock's reading.
void Randomize();

// A uniform integer from 0 to n - 1:
// RandSeed := RandSeed * 134775813 + 1 (mod 2^32); result = upper 32 bits of RandSeed * n.
int Random(int n);
