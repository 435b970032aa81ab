/*
 * Runs simple tweens for moving, scaling, fading and turning an object. The move and the scales
 * begin when Animate is called, while the fade and the turn begin in Start. TweenTransformScale
 * also watches the screen ratio in Update and retargets its scale when the result changes.
 */
#include "foundation/ui/TweenBase.h"

#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Keldrun {

void TweenAnchorMove::Animate() {
    auto* rt = engine::RectTransform::Of(gameObject());
    if (!rt) return;
    rt->SetAnchoredPosition(StartValue);
    engine::Ref<TweenAnchorMove> self(this);
    engine::UiTweens::AnchorPos(rt, EndValue, Duration).SetUpdate(true).SetLink(this).OnComplete([self] {
        // The component may be gone by the time the move ends.
        if (auto* t = self.Get()) t->OnFinishAnimate.Invoke();
    });
}

void TweenScale::Animate() {
    gameObject()->localScale = StartValue;
    engine::Tweens::Scale(gameObject(), EndValue, Duration).SetDelay(Delay).SetEase(AnimationCurve).SetUpdate(true);
}

// Blends linearly by the aspect factor: from 0.8 to 1 with factor 0.5 gives 0.9. The bounds are
// sorted because std::clamp needs the lower one first, so minScale may exceed maxScale.
float TweenTransformScale::AspectScale(float heightOverWidth, float minScale, float maxScale) {
    float s = minScale + (maxScale - minScale) * engine::Screen::AspectFactor(heightOverWidth);
    float lo = std::min(minScale, maxScale), hi = std::max(minScale, maxScale);
    return std::clamp(s, lo, hi);
}

float TweenTransformScale::ScreenRatio() { return engine::Screen::Ratio(); }

void TweenTransformScale::Animate() {
    gameObject()->localScale = StartValue;
    // Forgets the last target, so the tween plays again even when the screen has not changed.
    appliedScale = -1;
    ApplyAspectScale();
}

void TweenTransformScale::Update() {
    if (!m_isEditorUpdateStopped) ApplyAspectScale();
}

void TweenTransformScale::ApplyAspectScale() {
    float s = AspectScale(ScreenRatio(), minScale, maxScale);
    // Re-applied every frame; a new tween only when the target changed (a resized screen).
    if (s == appliedScale) return;
    appliedScale = s;
    // The earlier tween may still be heading for the old size.
    scaleTween.Kill();
    scaleTween = engine::Tweens::Scale(gameObject(), engine::Vec3{s, s, 1}, Duration)
                     .SetDelay(Delay)
                     .SetEase(AnimationCurve)
                     .SetUpdate(true);
}

void TweenFadeImage::Start() {
    auto* image = GetComponent<engine::Graphic>();
    if (!image) return;
    image->color.a = StartValue;
    engine::UiTweens::Fade(image, EndValue, Duration).SetDelay(Delay).SetEase(AnimationCurve).SetUpdate(true);
}

void TweenRotate::Start() {
    // Only the z part of `rot` is used; -1 repeats without end.
    engine::Tweens::Rotate(gameObject(), rot.z, TURN_TIME)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(true);
}

}  // namespace Keldrun
