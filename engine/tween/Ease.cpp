/*
 * Shapes progress over time in two ways: fixed easing formulas chosen by an enum, and curves
 * through user-given keys. The formulas map 0 to 0 and 1 to 1, though the back and elastic ones
 * leave that range on the way. Curves rely on their keys staying sorted by time, which the
 * constructor and AddKey ensure and Evaluate's binary search needs.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Four parabola pieces that meet at 1, each shifted to its own low point. For t = 0.5 the second
// applies: t becomes about -0.045 and the result is about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    if (t <= 0) return 0;
    // The ends are returned exactly; the formula alone would give about 1.0005 at t = 1.
    if (t >= 1) return 1;
    constexpr float period = 0.3f;
    return std::pow(2.f, -10 * t) * std::sin((t - period / 4) * (2 * PI) / period) + 1;
}
}  // namespace

// Does not clamp `t` in general: Linear, for example, passes values outside 0 to 1 straight
// through.
float EvaluateEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(PI * t) - 1);
        // Negative until t is about 0.63, dipping to about -0.1 near t = 0.42, which gives the
        // pull back before the move.
        case Ease::InBack: return t * t * ((BACK + 1) * t - BACK);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((BACK + 1) * u + BACK) + 1;
        }
        case Ease::InOutBack: {
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((BACK_IN_OUT + 1) * u - BACK_IN_OUT));
            u -= 2;
            return 0.5f * (u * u * ((BACK_IN_OUT + 1) * u + BACK_IN_OUT) + 2);
        }
        // An ease-in is the ease-out run backwards and flipped.
        case Ease::InElastic: return 1 - OutElastic(1 - t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            constexpr float period = 0.45f;
            constexpr float shift = period / 4;
            float u = t * 2 - 1;
            float wave = std::sin((u - shift) * (2 * PI) / period);
            if (u < 0) return -0.5f * std::pow(2.f, 10 * u) * wave;
            return 0.5f * std::pow(2.f, -10 * u) * wave + 1;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed and half height: t = 0.75 gives 0.5 *
            // OutBounce(0.5) + 0.5, about 0.883.
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    return t;
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> ks) : AnimationCurve(std::vector<Keyframe>(ks)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> ks) : keys(std::move(ks)) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe k) {
    // Inserts after keys of the same time, matching the order the constructor's stable sort gives.
    auto at = std::upper_bound(keys.begin(), keys.end(), k.time, [](float t, const Keyframe& x) { return t < x.time; });
    keys.insert(at, k);
}

float AnimationCurve::Evaluate(float t) const {
    // A curve without keys acts as the identity; outside its keys a curve holds the first or last
    // value.
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The checks above put `t` strictly between the first and last key, so `hi` is neither begin
    // nor end and `hi - 1` is valid.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& x) { return v < x.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Cubic Hermite blend. Tangents are slopes per unit of time while `s` runs from 0 to 1, hence
    // the factor `dt`. EaseInOut(0, 0, 2, 10) at t = 0.5 has s = 0.25 and h01 = 0.15625, giving
    // 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
