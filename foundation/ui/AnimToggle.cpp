/*
 * Slides the outgoing knob to the other knob's resting place, then swaps knobs and background when
 * the slide ends. Start has to record both resting places before the first SetToggle, which uses
 * them as the ends of the slide.
 */
#include "foundation/ui/AnimToggle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Keldrun {

void AnimToggle::Start() {
    if (auto* i = onImage.Get()) onLocalPosition = i->gameObject()->localPosition;
    if (auto* i = offImage.Get()) offLocalPosition = i->gameObject()->localPosition;
}

void AnimToggle::SetToggle(bool state) {
    engine::Image* moving = (state ? offImage : onImage).Get();
    engine::Image* arriving = (state ? onImage : offImage).Get();
    engine::Vec3 from = state ? offLocalPosition : onLocalPosition;
    engine::Vec3 to = state ? onLocalPosition : offLocalPosition;
    engine::Vec3 arrivingRest = state ? onLocalPosition : offLocalPosition;
    if (!moving) {
        SetToggleImageOn(state);
        return;
    }
    // The previous slide left this knob at the far end, so it is put back before moving again.
    moving->gameObject()->localPosition = from;
    engine::Ref<engine::Image> arrivingRef(arriving);
    // The callback runs later, when either object may be gone, so it holds Refs and tests them.
    engine::Ref<AnimToggle> self(this);
    engine::Tweens::LocalMove(moving->gameObject(), to, MOVE_TIME)
        .SetUpdate(true)
        .SetLink(this)
        .OnComplete([self, arrivingRef, arrivingRest, state] {
            if (auto* a = arrivingRef.Get()) a->gameObject()->localPosition = arrivingRest;
            if (auto* t = self.Get()) t->SetToggleImageOn(state);
        });
}

void AnimToggle::SetToggleImageOn(bool state) {
    if (auto* i = onImage.Get()) i->gameObject()->SetActive(state);
    if (auto* i = offImage.Get()) i->gameObject()->SetActive(!state);
    if (auto* b = background.Get()) b->sprite = state ? onBG : offBG;
}

}  // namespace Keldrun
