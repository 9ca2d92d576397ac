#pragma once
// The random generator's clock, replaced for the lifetime of this object by
// readings the test controls; the time of day comes back when it goes.
#include "toolkit/Random.h"
#include <cstdint>

class ScopedRandomClock {
public:
    // Each reading first adds `step`: with a step, every new game draws anew.
    explicit ScopedRandomClock(uint32_t reading = 0, uint32_t step = 0)
        : Reading(reading), Step(step)
    {
        SetRandomClock([this] { return Reading += Step; });
    }
    ~ScopedRandomClock() { SetRandomClock({}); }
    ScopedRandomClock(const ScopedRandomClock&) = delete;
    ScopedRandomClock& operator=(const ScopedRandomClock&) = delete;

    uint32_t Reading;
    uint32_t Step;
};
