#pragma once
#include <utility>
#include <vector>

#include "engine/core/Random.h"

// In-place Fisher-Yates, forward: every position i draws from [i, n), so every order is
// equally likely. Returns the same list.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
    const int n = int(list.size());
    for (int i = 0; i + 1 < n; ++i) {
        int j = engine::Random::Range(i, n);
        if (j < i || j >= n) continue;  // a scripted source may answer out of range
        std::swap(list[size_t(i)], list[size_t(j)]);
    }
    return list;
}
