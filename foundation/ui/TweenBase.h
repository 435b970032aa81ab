#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

// Tween-on-start components. Every tween runs on real time, so screen animations keep
// moving while a banner has the game time frozen.
namespace Keldrun {

class TweenBase : public engine::Component {
public:
    bool EnableOnStart = false;
    void Start() override {
        if (EnableOnStart) Animate();
    }
    virtual void Animate() = 0;
};

// Jumps the anchored position to StartValue and moves to EndValue. Delay is not applied.
class TweenAnchorMove : public TweenBase {
public:
    engine::Vec2 StartValue;
    engine::Vec2 EndValue;
    float Duration = 0.5f;
    float Delay = 0;
    engine::UiEvent<> OnFinishAnimate;
    void Animate() override;
};

// Jumps the scale to StartValue, then scales to EndValue after Delay.
class TweenScale : public TweenBase {
public:
    engine::Vec3 StartValue{0, 0, 1};
    engine::Vec3 EndValue{1, 1, 1};
    float Duration = 0.5f;
    float Delay = 0;
    engine::AnimationCurve AnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    void Animate() override;
};

// Scales with the screen's shape: minScale at height/width 1.33, maxScale at 1.77.
class TweenTransformScale : public TweenBase {
public:
    engine::Vec3 StartValue{1, 1, 1};
    float Duration = 0.5f;
    float Delay = 0;
    engine::AnimationCurve AnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float minScale = 1;
    float maxScale = 1;
    bool m_isEditorUpdateStopped = false;  // stops the per-frame update

    // The uniform scale for a screen of this height/width ratio, clamped to [minScale, maxScale].
    static float AspectScale(float heightOverWidth, float minScale, float maxScale);
    // Height over width of the screen the game draws to.
    static float ScreenRatio();

    void Animate() override;
    void Update() override;

private:
    void ApplyAspectScale();
    engine::Tween scaleTween;
    float appliedScale = -1;
};

// Sets the image's alpha to StartValue, then fades to EndValue after Delay.
class TweenFadeImage : public engine::Component {
public:
    float StartValue = 0;
    float EndValue = 1;
    float Duration = 0.5f;
    float Delay = 0;
    engine::AnimationCurve AnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    void Start() override;
};

// Turns to `rot` (degrees about z; beyond 360 turns more than once) in 2 s, linear, forever.
class TweenRotate : public engine::Component {
public:
    static constexpr float TURN_TIME = 2.f;
    engine::Vec3 rot{0, 0, -360};
    void Start() override;
};

}  // namespace Keldrun
