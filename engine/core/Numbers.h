#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// a + b, held at the ends of int32 instead of wrapping.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

// The nearest int to a floating value: NaN gives 0, values past the ends give the ends.
// Checked before the cast, which is undefined out of range.
template <class F>
inline int32_t ClampToInt(F value) {
    if (std::isnan(value)) return 0;
    if (value <= F(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= F(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

// Finite and no farther from zero than `limit`.
inline bool FiniteWithin(double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; }

}  // namespace engine
