#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

// Easing of a tween's progress t in [0, 1]. Back and elastic eases overshoot.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Ease of a tween that sets none. Sequences default to Linear.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

float EvaluateEase(Ease ease, float t);

// One key of an ease curve; tangents are slopes (value per unit of time).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// An authored ease curve: cubic Hermite segments between keys, held flat outside them.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& Keys() const { return keys; }
    void AddKey(Keyframe k);

private:
    std::vector<Keyframe> keys;  // sorted by time
};

using EaseFunction = std::function<float(float)>;

}  // namespace engine
