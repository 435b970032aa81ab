/*
 * Gives a test control over random draws: queued values come out first, and a seeded generator
 * that repeats from run to run takes over once a queue is empty.
 */
#pragma once
#include <cstdint>
#include <deque>

#include "engine/core/Random.h"

namespace testsupport {

// Scripted draws first (in order), then a seeded generator.
class ScriptedRandom : public engine::IRandom {
public:
    explicit ScriptedRandom(uint32_t seed = 7) : fallback(seed) {}
    std::deque<int> ints;
    std::deque<float> floats;
    engine::SeededRandom fallback;

    // Queued values ignore the bounds: with 5 queued, Range(0, 3) returns 5. Scripted draws do not
    // advance the fallback.
    int Range(int lo, int hi) override {
        if (ints.empty()) return fallback.Range(lo, hi);
        int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Range(float lo, float hi) override {
        if (floats.empty()) return fallback.Range(lo, hi);
        float v = floats.front();
        floats.pop_front();
        return v;
    }
};

}  // namespace testsupport
