#pragma once
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace tweentest {

// Engine on the manual clock; frames of a quarter or an eighth of a second stay exact in floats.
class TweenTest : public testsupport::EngineTest {
protected:
    static constexpr double QUARTER = 0.25;
    static constexpr double EIGHTH = 0.125;
    void Quarters(int n) { Step(n, QUARTER); }

    float value = 0;
    engine::TweenGetter<float> get = [this] { return value; };
    engine::TweenSetter<float> set = [this](float v) { value = v; };
    engine::Tween Linear(float end, float duration) {
        return engine::Tweens::To(get, set, end, duration).SetEase(engine::Ease::Linear);
    }
};

}  // namespace tweentest
