/*
 * Draws step one global state, so equal seeds give equal sequences.
 */
#include "toolkit/Random.h"
#include <QTime>

uint32_t RandSeed = 0;

namespace {

uint32_t TimeOfDay()
{
    return uint32_t(QTime::currentTime().msecsSinceStartOfDay());
}

TRandomClock& Clock()
{
    static TRandomClock clock = TimeOfDay;
    return clock;
}

}  // namespace

void SetRandomClock(TRandomClock clock)
{
    // Calling an empty std::function would throw in Randomize.
    Clock() = clock ? std::move(clock) : TRandomClock(TimeOfDay);
}

void Randomize()
{
    RandSeed = Clock()();
}

int Random(int n)
{
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's step.
    RandSeed = RandSeed * 134775813u + 1u;
    // From seed 0, Random(100) gives 0, then 134775814 * 100 >> 32 = 3.
    return int((uint64_t(RandSeed) * uint32_t(n)) >> 32);
}
