#pragma once
#include <cstdint>
#include <memory>
#include <random>

namespace engine {

// Source of randomness; tests inject a seeded or scripted one.
class IRandom {
public:
    virtual ~IRandom() = default;
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // Float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    float Value() { return Range(0.f, 1.f); }
};

class SeededRandom : public IRandom {
public:
    explicit SeededRandom(uint32_t seed = std::random_device{}()) : gen(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen);
    }
    float Range(float minInclusive, float maxInclusive) override {
        if (maxInclusive <= minInclusive) return minInclusive;
        // nextafter makes the top inclusive.
        return std::uniform_real_distribution<float>(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.f))(gen);
    }

private:
    std::mt19937 gen;
};

// The random source the game uses; replace it in tests.
class Random {
public:
    static IRandom& Current();
    static void Set(std::shared_ptr<IRandom> source);
    static int Range(int minInclusive, int maxExclusive) { return Current().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Current().Range(minInclusive, maxInclusive); }
    static float Value() { return Current().Value(); }
};

}  // namespace engine
