#pragma once
// A fixed array indexed from 1 to N, as the game's tables are.
#include <array>
#include <cassert>

template <typename T, int N>
struct OneBased {
    std::array<T, N> items{};

    T& operator[](int i)
    {
        assert(i >= 1 && i <= N);
        return items[i - 1];
    }
    const T& operator[](int i) const
    {
        assert(i >= 1 && i <= N);
        return items[i - 1];
    }
    friend bool operator==(const OneBased&, const OneBased&) = default;
};
