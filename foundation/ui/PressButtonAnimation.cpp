/*
 * Shrinks the button on press, restores it to scale 1 on release, and swaps label and loading
 * objects.
 */
#include "foundation/ui/PressButtonAnimation.h"

#include "engine/tween/Tweens.h"

namespace Keldrun {

void PressButtonAnimation::OnPointerDown(engine::PointerEventData&) { ScaleTo(downScale); }
void PressButtonAnimation::OnPointerUp(engine::PointerEventData&) { ScaleTo(1); }

void PressButtonAnimation::ScaleTo(float s) {
    // A quick release would otherwise leave the press tween running against the new one.
    engine::Tweens::Kill(gameObject());
    engine::Tweens::Scale(gameObject(), engine::Vec3{s, s, 1}, transitionTime).SetUpdate(true);
}

void PressButtonAnimation::SetLoading(bool value) {
    if (auto* g = loadingGO.Get()) g->SetActive(value);
    if (auto* g = textGO.Get()) g->SetActive(!value);
}

}  // namespace Keldrun
